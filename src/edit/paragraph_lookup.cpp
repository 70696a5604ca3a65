/*
 * Finds paragraphs by id and rewrites their content as a single run. Reading walks a flat list of
 * the paragraphs and reports missing and duplicate ids; the lookup for writing recurses through
 * the blocks themselves, takes the first match and reports a miss as null. The last two functions
 * work on the fresh and original ids remembered at open.
 */
#include "edit/paragraph_lookup.h"

#include "common/white_space.h"
#include "model/block_sdt.h"
#include "model/block_walks.h"
#include "model/run.h"
#include "model/table.h"

namespace qo::edit {

std::expected<const model::Paragraph*, EngineError> find_paragraph_by_id(
    std::span<const model::BlockContent> blocks, std::string_view id) {
  std::vector<const model::Paragraph*> paragraphs;
  model::collect_paragraphs(blocks, paragraphs);
  const model::Paragraph* found = nullptr;
  for (const auto* paragraph : paragraphs) {
    if (paragraph->para_id != id) continue;
    // The loop goes on after a match, since a second one further down must turn the result into an
    // error.
    if (found != nullptr) {
      return std::unexpected(EngineError{engine_error::DuplicateParagraphId{std::string(id)}});
    }
    found = paragraph;
  }
  if (found == nullptr) {
    return std::unexpected(EngineError{engine_error::ParagraphNotFound{std::string(id)}});
  }
  return found;
}

// Nesting is bounded by the readers' depth ceiling, so the walk recurses.
model::BlockContent* find_paragraph_block_mut(std::vector<model::BlockContent>& blocks, std::string_view id) {
  for (auto& block : blocks) {
    if (const auto* paragraph = block.get_if<model::Paragraph>()) {
      // The id is compared through the shared handle, so paragraphs that do not match are not
      // copied. Tables and controls are unshared before their content is searched, even when the
      // id turns out not to be in them.
      if ((*paragraph)->para_id != id) continue;
      block.unshare_if<model::Paragraph>();
      return &block;
    }
    if (auto* table = block.unshare_if<model::Table>()) {
      for (auto& row : table->rows) {
        for (auto& cell : row.cells) {
          if (auto* found = find_paragraph_block_mut(cell.content, id)) return found;
        }
      }
    } else if (auto* control = block.unshare_if<model::BlockSdt>()) {
      if (auto* found = find_paragraph_block_mut(control->content, id)) return found;
    }
  }
  return nullptr;
}

model::Paragraph* find_paragraph_mut(std::vector<model::BlockContent>& blocks, std::string_view id) {
  auto* block = find_paragraph_block_mut(blocks, id);
  return block != nullptr ? block->unshare_if<model::Paragraph>() : nullptr;
}

void store_replaced_run(model::Paragraph& paragraph, std::string text, std::optional<RunTemplate> run_template) {
  // Clearing comes first, so an empty text leaves a paragraph without runs and the template goes
  // unused.
  paragraph.content.clear();
  if (text.empty()) return;
  model::Run run;
  if (run_template) {
    run.formatting = std::move(run_template->formatting);
    run.property_changes = std::move(run_template->property_changes);
  }
  model::run_content::Text item;
  // This must precede the move of the text below. For " a" the trimmed size is 1 against 2, so the
  // space is preserved.
  if (trim_white_space(text).size() != text.size()) item.preserve_space = true;
  item.text = std::move(text);
  run.content.emplace_back(std::move(item));
  paragraph.content.emplace_back(model::InlineNode(std::move(run)));
}

void forget_restamp(RestampMap& map, std::string_view para_id) {
  std::erase_if(map, [&](const auto& entry) { return entry.second.fresh_id == para_id; });
}

std::string opened_paragraph_id(const RestampMap& map, std::string_view para_id) {
  // The map is keyed by ordinal, so finding a fresh id takes a scan of its entries.
  for (const auto& [ordinal, entry] : map) {
    if (entry.fresh_id == para_id) return entry.original_id;
  }
  return std::string(para_id);
}

}  // namespace qo::edit
