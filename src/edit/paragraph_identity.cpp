#include "edit/paragraph_identity.h"

#include <cstdio>
#include <optional>

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"
#include "package/reader/identity/para_id.h"

namespace qo::edit {
namespace {

std::string hex_id(std::uint32_t id) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", id);
  return text;
}

// Visits every paragraph handle in identity-walk order, unsharing tables and content controls on
// the way; `visit` gets the handle and its ordinal. Nesting is bounded by the readers' ceiling.
template <class Visit>
void walk(std::vector<model::BlockContent>& blocks, std::uint64_t& counter, Visit& visit);

template <class Visit>
void walk_block(model::BlockContent& block, std::uint64_t& counter, Visit& visit) {
  if (auto* paragraph = block.get_if<model::Paragraph>()) {
    visit(*paragraph, counter++);
  } else if (auto* table = block.unshare_if<model::Table>()) {
    for (auto& row : table->rows) {
      for (auto& cell : row.cells) walk(cell.content, counter, visit);
    }
  } else if (auto* control = block.unshare_if<model::BlockSdt>()) {
    walk(control->content, counter, visit);
  }
}

template <class Visit>
void walk(std::vector<model::BlockContent>& blocks, std::uint64_t& counter, Visit& visit) {
  for (auto& block : blocks) walk_block(block, counter, visit);
}

// The paragraphs `walk` visits in the block, counted without copying anything.
std::uint64_t count_identity_paragraphs(const model::BlockContent& block) {
  if (block.get_if<model::Paragraph>() != nullptr) return 1;
  std::uint64_t count = 0;
  if (const auto* table = block.get_if<model::Table>()) {
    for (const auto& row : (*table)->rows) {
      for (const auto& cell : row.cells) {
        for (const auto& child : cell.content) count += count_identity_paragraphs(child);
      }
    }
  } else if (const auto* control = block.get_if<model::BlockSdt>()) {
    for (const auto& child : (*control)->content) count += count_identity_paragraphs(child);
  }
  return count;
}

}  // namespace

void collect_paragraph_identities(std::vector<model::BlockContent>& body,
                                  std::span<const reader::PackageEntry> entries, RestampMap& map) {
  std::optional<reader::ParaIdSet> used;  // built at the first marked paragraph only
  auto visit = [&](model::Shared<model::Paragraph>& handle, std::uint64_t ordinal) {
    if (handle->repeated_para_id != true) return;
    if (!used) used = reader::collect_used_para_ids(entries);
    const auto fresh = reader::allocate_para_id("body#" + std::to_string(ordinal), *used);
    if (!fresh) return;
    used->insert(*fresh);
    auto& paragraph = handle.unshare();
    auto original = std::exchange(paragraph.para_id, hex_id(*fresh));
    if (original) map.insert_or_assign(ordinal, RestampEntry{*paragraph.para_id, std::move(*original)});
    paragraph.repeated_para_id.reset();
  };
  std::uint64_t counter = 0;
  walk(body, counter, visit);
}

void restamp_paragraph_ids(std::vector<model::BlockContent>& body, std::uint64_t& counter,
                           const RestampMap& map) {
  auto visit = [&](model::Shared<model::Paragraph>& handle, std::uint64_t ordinal) {
    const auto found = map.find(ordinal);
    if (found == map.end() || handle->para_id != found->second.fresh_id) return;
    auto& paragraph = handle.unshare();
    paragraph.para_id = found->second.original_id;
    paragraph.repeated_para_id = true;
  };
  // A block none of whose paragraphs has an entry is passed over, so its tables and content
  // controls stay shared with the document instead of being copied on every save.
  for (auto& block : body) {
    const std::uint64_t count = count_identity_paragraphs(block);
    const auto entry = map.lower_bound(counter);
    if (entry == map.end() || entry->first >= counter + count) {
      counter += count;
      continue;
    }
    walk_block(block, counter, visit);
  }
}

}  // namespace qo::edit
