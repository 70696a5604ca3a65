/*
 * Follows complex fields across the blocks of one container. Each child is first scanned for field
 * characters, which yields the fields it leaves open and the separates and ends that belong to
 * fields from earlier blocks. The block is then recorded under every field still open, and the
 * last step hands the gathered blocks to their fields. FieldSpanState carries the open fields from
 * one block to the next, so blocks have to be scanned and recorded in document order. Lone end
 * runs must be removed before a paragraph is recorded, because recording stores positions in its
 * content.
 */
#include "package/reader/fields/field_spans.h"

#include <algorithm>
#include <span>
#include <variant>

#include "package/reader/fields/field_expansion.h"
#include "package/reader/content/subtree_walks.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Plays the field characters of one block against a stack that starts empty, so a separate or end
// that finds it empty belongs to an earlier block. For end, begin, separate the scan holds one
// orphan end and one open field marked as separated.
void count_field_char(const XmlElement& element, BlockFieldScan& scan) {
  const auto type = element.attr("w", "fldCharType");
  if (!type) return;
  if (*type == "begin") {
    scan.open_separated.push_back(false);
  } else if (*type == "separate") {
    if (scan.open_separated.empty()) {
      ++scan.orphan_separates;
    } else {
      scan.open_separated.back() = true;
    }
  } else if (*type == "end") {
    if (scan.open_separated.empty()) {
      ++scan.orphan_ends;
    } else {
      scan.open_separated.pop_back();
    }
  }
}

// Returns null when the index is past the content or the item there is not a complex field, so a
// stored position is checked again before use.
model::ComplexField* field_at(model::Paragraph& paragraph, std::size_t index) {
  if (index >= paragraph.content.size()) return nullptr;
  auto* node = std::get_if<model::InlineNode>(&paragraph.content[index]);
  return node ? node->unshare_if<model::ComplexField>() : nullptr;
}

std::vector<model::InlineNode> run_nodes(const std::vector<model::Run>& runs) {
  std::vector<model::InlineNode> nodes;
  nodes.reserve(runs.size());
  for (const model::Run& run : runs) nodes.emplace_back(run);
  return nodes;
}

// A part that does not exist yet is first filled from the field's flat runs, so that the text
// inside the starting paragraph stays ahead of the attached blocks. Blocks already in the part are
// kept and the new ones follow them.
void attach(std::optional<model::StructuredFieldContent>& part, const std::vector<model::Run>& runs,
            std::vector<model::BlockContent> attached) {
  if (!part) {
    part.emplace();
    part->inline_nodes = run_nodes(runs);
  }
  if (!part->blocks) part->blocks.emplace();
  for (model::BlockContent& block : attached) part->blocks->push_back(std::move(block));
}

struct Gathered {
  std::vector<model::BlockContent> blocks;
  std::vector<std::size_t> indices;
};

// Indices past the end are skipped in both lists, so `blocks` and `indices` stay parallel and the
// indices can be used on the weights without another check.
Gathered gather(const std::vector<model::BlockContent>& blocks,
                const std::vector<std::size_t>& indices) {
  Gathered gathered;
  for (std::size_t index : indices) {
    if (index >= blocks.size()) continue;
    gathered.blocks.push_back(blocks[index]);
    gathered.indices.push_back(index);
  }
  return gathered;
}

// Charges the attached blocks that carry blocks themselves, and adds their weight to the block
// that now carries them.
package::ParseResult charge_weights(const std::vector<std::size_t>& attached,
                                    std::vector<std::uint64_t>& weights, std::size_t carrier,
                                    package::ParseBudget& budget, std::string_view part) {
  // A weight is the number of blocks written for a block, itself included. If block 5 carries two
  // plain blocks its weight becomes 1 + 2 + 2 = 5; attaching block 5 to an outer field then
  // charges 10 and adds 10 to the block where that field starts. Plain blocks, of weight 1, add to
  // the carrier but are not charged here.
  for (std::size_t index : attached) {
    const std::uint64_t twice = saturating_add(weights[index], weights[index]);
    if (weights[index] > 1) {
      if (auto charged = package::charge_bytes(budget.blocks, twice, budget.limits.blocks, "blocks", part);
          !charged) {
        return charged;
      }
    }
    weights[carrier] = saturating_add(weights[carrier], twice);
  }
  return {};
}

}  // namespace

BlockFieldScan scan_block_fields(const XmlElement& child, FieldSpanState& state) {
  BlockFieldScan scan;
  const auto visit = [&scan](const XmlElement& element) {
    // The length first, inline: most elements of a block are not field characters.
    const std::string_view local = element.name.local_part();
    if (local.size() != 7 || local != "fldChar") return;
    // Set before the type is looked at, so a field character without a type counts as met too.
    scan.met_field_char = true;
    count_field_char(element, scan);
  };
  // Document order, keeping the unvisited rest of each open child list rather than every child.
  WalkStack<std::span<const xml::XmlNode>> stack;
  std::pmr::vector<std::span<const xml::XmlNode>>& pending = stack.items();
  visit(child);
  // Only non-empty lists are pushed, here and below, which is what makes `rest.front()` valid in
  // the loop.
  if (!child.children.empty()) pending.emplace_back(child.children);
  while (!pending.empty()) {
    std::span<const xml::XmlNode>& rest = pending.back();
    const xml::XmlNode& node = rest.front();
    rest = rest.subspan(1);
    // A used-up list leaves the stack before its last node is visited. `rest` refers into the
    // stack and must not be used after this line, while `node` refers into the XML tree and stays
    // valid.
    if (rest.empty()) pending.pop_back();
    const XmlElement* element = node.as_element();
    if (element == nullptr) continue;
    visit(*element);
    if (!element->children.empty()) pending.emplace_back(element->children);
  }
  // This happens before the block is recorded, so the block that holds the separate already counts
  // as part of the field's result and not of its code.
  if (scan.orphan_separates > 0 && !state.open.empty()) state.open.back().separated = true;
  return scan;
}

// Instruction text may stand beside the end characters, but any other content, or a begin or
// separate, makes the run one to keep. At least one end is required, so a run of instruction text
// alone is kept as well.
bool is_lone_field_end_run(const model::ParagraphContent& item) {
  const auto* node = std::get_if<model::InlineNode>(&item);
  const model::Run* run = node ? node->get_if<model::Run>() : nullptr;
  if (run == nullptr || run->content.empty()) return false;
  bool any = false;
  for (const model::RunContent& content : run->content) {
    if (std::holds_alternative<model::run_content::InstrText>(content)) continue;
    const auto* field_char = std::get_if<model::run_content::FieldChar>(&content);
    if (field_char == nullptr || field_char->char_type != "end") return false;
    any = true;
  }
  return any;
}

void remove_lone_field_ends(model::Paragraph& paragraph, const BlockFieldScan& scan) {
  std::uint64_t remaining = scan.orphan_ends;
  if (remaining == 0) return;
  // One linear pass that keeps every item but the first `orphan_ends` lone end runs.
  auto kept = std::remove_if(paragraph.content.begin(), paragraph.content.end(),
                             [&](const model::ParagraphContent& item) {
                               // `remaining` is captured by reference, so the count holds even if
                               // remove_if copies the predicate. With one orphan end and two lone
                               // end runs, the first run goes and the second stays.
                               if (remaining == 0 || !is_lone_field_end_run(item)) return false;
                               --remaining;
                               return true;
                             });
  paragraph.content.erase(kept, paragraph.content.end());
}

package::ParseResult record_block_fields(model::BlockContent block, const BlockFieldScan& scan,
                                         std::vector<model::BlockContent>& blocks,
                                         FieldSpanState& state, package::ParseBudget& budget,
                                         std::string_view part) {
  // The position the block will take once it is appended below.
  const std::size_t index = blocks.size();
  // Fields that end in this block are still open here, so the block with the end character belongs
  // to them too. Fields that begin in it are opened further down, so a field never gathers its own
  // starting block.
  for (const OpenField& open : state.open) {
    FieldSpan& span = state.spans[open.span];
    (open.separated ? span.result_blocks : span.code_blocks).push_back(index);
  }
  // With three fields open the block is listed three times and two extra blocks are charged.
  if (state.open.size() > 1) {
    if (auto charged = package::charge_bytes(budget.blocks, state.open.size() - 1,
                                         budget.limits.blocks, "blocks", part);
        !charged) {
      return charged;
    }
  }
  // Ends close the innermost fields first, from the back of the list. Ends beyond the number of
  // open fields have nothing to close and are ignored.
  const std::size_t closing = std::min<std::uint64_t>(scan.orphan_ends, state.open.size());
  state.open.resize(state.open.size() - closing);
  blocks.push_back(std::move(block));

  const auto* handle = blocks.back().get_if<model::Paragraph>();
  // Only a paragraph can start a span; fields left open inside another kind of block are not
  // followed further.
  if (handle == nullptr || scan.open_separated.empty()) return {};
  std::vector<std::size_t> positions;
  const model::Paragraph& paragraph = handle->get();
  for (std::size_t i = 0; i < paragraph.content.size(); ++i) {
    const auto* node = std::get_if<model::InlineNode>(&paragraph.content[i]);
    if (node && node->get_if<model::ComplexField>()) positions.push_back(i);
  }
  // The fields left open are matched with the last complex fields of the paragraph. With complex
  // fields at positions 1, 4 and 6 and two left open, k is 2 and the spans point at 4 and 6.
  const std::size_t k = std::min(scan.open_separated.size(), positions.size());
  for (std::size_t i = 0; i < k; ++i) {
    state.spans.push_back({{}, {}, index, positions[positions.size() - k + i]});
    // The open field refers to its span by index, since `spans` grows and may move its elements.
    state.open.push_back({state.spans.size() - 1, scan.open_separated[i]});
  }
  return {};
}

package::ParseResult finish_field_spans(std::vector<model::BlockContent>& blocks,
                                        FieldSpanState& state, package::ParseBudget& budget,
                                        std::string_view part) {
  if (state.spans.empty()) return {};
  std::vector<std::uint64_t> weights(blocks.size(), 1);
  // Last span first: a field that starts inside an outer field's blocks has its own blocks
  // attached, and its block's weight settled, before the outer field gathers that block. Spans
  // that never met their end are handled as well, with the blocks up to the container's end.
  for (auto span = state.spans.rbegin(); span != state.spans.rend(); ++span) {
    Gathered code = gather(blocks, span->code_blocks);
    Gathered result = gather(blocks, span->result_blocks);
    if (span->start_block >= blocks.size()) continue;
    model::Paragraph* paragraph = blocks[span->start_block].get_if<model::Paragraph>()
                                      ? &blocks[span->start_block].get_if<model::Paragraph>()->unshare()
                                      : nullptr;
    // Checked before charging, so a span without a usable field costs nothing.
    if (paragraph == nullptr || field_at(*paragraph, span->content_index) == nullptr) continue;
    if (auto charged = charge_weights(code.indices, weights, span->start_block, budget, part); !charged) {
      return charged;
    }
    if (auto charged = charge_weights(result.indices, weights, span->start_block, budget, part);
        !charged) {
      return charged;
    }
    model::ComplexField& field = *field_at(*paragraph, span->content_index);
    if (!code.blocks.empty()) {
      attach(field.structured_code, field.field_code, std::move(code.blocks));
      // The tree takes a copy of the finished part, so this has to follow `attach`. The result
      // below is handled in the same order.
      ensure_field_tree(field).code = field.structured_code;
    }
    if (!result.blocks.empty()) {
      attach(field.structured_result, field.field_result, std::move(result.blocks));
      ensure_field_tree(field).result = field.structured_result;
    }
  }
  return {};
}

model::StructuredFieldTree& ensure_field_tree(model::ComplexField& field) {
  if (!field.field_tree) {
    model::StructuredFieldTree tree;
    tree.version = 1.0;
    tree.display_mode = "result";
    field.field_tree = std::move(tree);
  }
  return *field.field_tree;
}

}  // namespace qo::reader
