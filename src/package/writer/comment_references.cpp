/*
 * Walks blocks twice along the same path: once to record range ends and references as flat facts,
 * once to delete the references the caller has flagged. Nothing but position links the two walks:
 * the paragraph's number picks a flag list, and the count of references met inside it picks the
 * flag. A change to the visiting order in `ReferenceCollector` therefore has to be made in
 * `ReferenceRemover` as well, and likewise for the two child block helpers. Container sizes
 * measured beforehand, with running totals in `RemovalFlags`, let the removal step over unmarked
 * tables and controls without unsharing them.
 */
#include "package/writer/comment_references.h"

#include "common/internal_fault.h"
#include "model/block_sdt.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "model/table.h"

namespace qo::writer {
namespace {

using model::BlockContent;
using model::ComplexField;
using model::InlineNode;
using model::Run;

// Whether a complex field's written result is its result runs rather than its structured inline
// result.
bool uses_result_runs(const ComplexField& field) {
  // False leaves exactly one case, inline nodes present and no blocks, which is what lets the
  // callers dereference `structured_result` and its `inline_nodes` unchecked.
  const auto& structured = field.structured_result;
  return !structured || !structured->inline_nodes || structured->blocks;
}

// For a paragraph or raw XML `visit` isn't called, so callers that care about those handle them
// before coming here.
template <class Visit>
void for_each_child_block(const BlockContent& block, Visit&& visit) {
  if (const auto* table = block.get_if<model::Table>()) {
    for (const auto& row : (*table)->rows) {
      for (const auto& cell : row.cells) {
        for (const auto& child : cell.content) visit(child);
      }
    }
  } else if (const auto* control = block.get_if<model::BlockSdt>()) {
    for (const auto& child : (*control)->content) visit(child);
  }
}

// The child blocks of a table or block content control, copied first when shared.
template <class Visit>
void for_each_own_child_block(BlockContent& block, Visit&& visit) {
  if (auto* table = block.unshare_if<model::Table>()) {
    for (auto& row : table->rows) {
      for (auto& cell : row.cells) {
        for (auto& child : cell.content) visit(child);
      }
    }
  } else if (auto* control = block.unshare_if<model::BlockSdt>()) {
    for (auto& child : control->content) visit(child);
  }
}

// Collection: the references of a paragraph's inline content in walk order.
class ReferenceCollector {
 public:
  explicit ReferenceCollector(std::vector<double>& ids) : ids_(ids) {}

  void run(const Run& run) {
    for (const auto& item : run.content) {
      const auto* reference = std::get_if<model::run_content::CommentReference>(&item);
      // A reference without an id isn't recorded and so gets no flag; `drop_marked_comment_refs`
      // skips it by the same test.
      if (reference != nullptr && reference->id) ids_.push_back(*reference->id);
    }
  }

  void runs(const std::vector<Run>& list) {
    for (const auto& item : list) run(item);
  }

  void nodes(const std::vector<InlineNode>& list) {
    for (const auto& node : list) this->node(node);
  }

  void node(const InlineNode& node) {
    if (const auto* item = node.get_if<Run>()) {
      run(*item);
    } else if (const auto* link = node.get_if<model::Hyperlink>()) {
      nodes(link->children);
    } else if (const auto* simple = node.get_if<model::SimpleField>()) {
      runs(simple->content);
    } else if (const auto* complex = node.get_if<ComplexField>()) {
      runs(complex->field_code);
      if (uses_result_runs(*complex)) {
        runs(complex->field_result);
      } else {
        nodes(*complex->structured_result->inline_nodes);
      }
    } else if (const auto* control = node.get_if<model::InlineSdt>()) {
      nodes(control->content);
    }
  }

 private:
  std::vector<double>& ids_;
};

ParagraphCommentFacts paragraph_facts(const model::Paragraph& paragraph) {
  ParagraphCommentFacts facts;
  facts.para_id = paragraph.para_id;
  ReferenceCollector collector(facts.reference_ids);
  for (const auto& item : paragraph.content) {
    if (const auto* node = std::get_if<InlineNode>(&item)) {
      collector.node(*node);
    } else if (const auto* tracked = std::get_if<model::TrackedInline>(&item)) {
      collector.nodes(tracked->content);
    } else if (const auto* range = std::get_if<model::CommentRange>(&item)) {
      if (range->type == "commentRangeEnd") facts.range_end_ids.push_back(range->id);
    }
  }
  return facts;
}

// Removal inside one paragraph: each reference met takes the paragraph's next flag.
class ReferenceRemover {
 public:
  // Serves one paragraph: `flag_` runs on through its runs, links and fields, and a second
  // paragraph would start at the wrong flag.
  explicit ReferenceRemover(const std::vector<bool>& flags) : flags_(flags) {}

  // True when the run had content and has none left.
  bool run(Run& run) {
    if (run.content.empty()) return false;
    drop_marked_comment_refs(run.content, flags_, flag_);
    return run.content.empty();
  }

  void runs(std::vector<Run>& list) {
    compact(list, [&](Run& item) { return !run(item); });
  }

  void nodes(std::vector<InlineNode>& list) {
    compact(list, [&](InlineNode& item) { return keep(item); });
  }

  // Walks the node; false for a run emptied by the removal.
  bool keep(InlineNode& node) {
    // Just a run can be dropped; links, fields and controls stay even when their content is gone.
    // Fields go through `unshare_if`, so that a shared one is copied before it changes.
    if (auto* item = node.get_if<Run>()) return !run(*item);
    if (auto* link = node.get_if<model::Hyperlink>()) {
      nodes(link->children);
    } else if (auto* simple = node.unshare_if<model::SimpleField>()) {
      runs(simple->content);
    } else if (auto* complex = node.unshare_if<ComplexField>()) {
      runs(complex->field_code);
      if (uses_result_runs(*complex)) {
        runs(complex->field_result);
      } else {
        nodes(*complex->structured_result->inline_nodes);
      }
    } else if (auto* control = node.get_if<model::InlineSdt>()) {
      nodes(control->content);
    }
    return true;
  }

  void paragraph(model::Paragraph& paragraph) {
    compact(paragraph.content, [&](model::ParagraphContent& item) {
      if (auto* node = std::get_if<InlineNode>(&item)) return keep(*node);
      if (auto* tracked = std::get_if<model::TrackedInline>(&item)) nodes(tracked->content);
      return true;
    });
  }

 private:
  // Keeps the items for which `keep` is true, in order, visiting each item once.
  template <class T, class Keep>
  static void compact(std::vector<T>& list, Keep&& keep) {
    // The test itself edits the item and advances `flag_`, which `std::remove_if` doesn't allow of
    // its predicate, hence the own loop. With b dropped from a, b, c, c moves to slot 1 and slot 2
    // is erased.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!keep(list[i])) continue;
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
  }

  const std::vector<bool>& flags_;
  std::size_t flag_ = 0;
};

// The paragraph count of each table and block content control, in the order the removal meets
// them, with the number of such containers nested inside, so a container without a marked
// paragraph is passed over without being counted again.
struct ContainerSize {
  std::size_t paragraphs = 0;
  std::size_t nested_containers = 0;
};

std::size_t measure(const BlockContent& block, std::vector<ContainerSize>& sizes) {
  if (block.get_if<model::Paragraph>() != nullptr) return 1;
  if (block.get_if<model::RawInlineXml>() != nullptr) return 0;
  // Taken before the children, so a container precedes those inside it; an index, because the
  // vector may reallocate. A table with a paragraph, a control of two paragraphs and another
  // paragraph gives {4, 1}, and the control {2, 0}.
  const std::size_t slot = sizes.size();
  sizes.emplace_back();
  std::size_t paragraphs = 0;
  for_each_child_block(block, [&](const BlockContent& child) { paragraphs += measure(child, sizes); });
  sizes[slot] = {paragraphs, sizes.size() - slot - 1};
  return paragraphs;
}

// `cursor_` is the caller's paragraph position and runs on from block to block; `container_`
// indexes `sizes_`, measured for a single top-level block, so a remover handles one such block.
class BlockRemover {
 public:
  BlockRemover(const RemovalFlags& flags, const std::vector<ContainerSize>& sizes,
               std::size_t& cursor)
      : flags_(flags), sizes_(sizes), cursor_(cursor) {}

  void block(BlockContent& block) {
    if (block.get_if<model::Paragraph>() != nullptr) {
      if (flags_.any_marked(cursor_, 1)) {
        ReferenceRemover(flags_.of(cursor_)).paragraph(*block.unshare_if<model::Paragraph>());
      }
      ++cursor_;
      return;
    }
    // Raw XML takes no slot in `measure` either; the two tests must agree or `container_` falls
    // out of step.
    if (block.get_if<model::RawInlineXml>() != nullptr) return;
    const ContainerSize size = sizes_[container_++];
    // Passing over a container must move both positions as a full visit would: for size {4, 1}
    // `cursor_` goes from 3 to 7 and `container_`, already past its own slot, from 1 to 2.
    if (!flags_.any_marked(cursor_, size.paragraphs)) {
      cursor_ += size.paragraphs;
      container_ += size.nested_containers;
      return;
    }
    for_each_own_child_block(block, [&](BlockContent& child) { this->block(child); });
  }

 private:
  const RemovalFlags& flags_;
  const std::vector<ContainerSize>& sizes_;
  std::size_t& cursor_;
  std::size_t container_ = 0;
};

}  // namespace

// A paragraph without an id doesn't count as changed, and addressed blocks match top-level
// paragraphs alone, not those in a table at that index. The final branch takes the remaining kind,
// so a new kind needs a branch before it.
bool StoryMode::regenerates(const ParagraphCommentFacts& facts) const {
  return std::visit(
      [&](const auto& mode) -> bool {
        using Mode = std::decay_t<decltype(mode)>;
        if constexpr (std::is_same_v<Mode, Kept>) {
          return false;
        } else if constexpr (std::is_same_v<Mode, Regenerated>) {
          return true;
        } else if constexpr (std::is_same_v<Mode, ChangedParagraphs>) {
          return facts.para_id && mode.para_ids.contains(*facts.para_id);
        } else {
          return !facts.nested && mode.block_indexes.contains(facts.block_index);
        }
      },
      value);
}

void collect_paragraph_comment_facts(const BlockContent& block, std::size_t story_index,
                                     std::size_t block_index, bool nested,
                                     std::vector<ParagraphCommentFacts>& out) {
  if (const auto* paragraph = block.get_if<model::Paragraph>()) {
    ParagraphCommentFacts facts = paragraph_facts(**paragraph);
    facts.story_index = story_index;
    facts.block_index = block_index;
    facts.nested = nested;
    out.push_back(std::move(facts));
    return;
  }
  // Paragraphs inside keep the index of the top-level block, whatever their depth.
  for_each_child_block(block, [&](const BlockContent& child) {
    collect_paragraph_comment_facts(child, story_index, block_index, true, out);
  });
}

bool holds_comment_range_end(const BlockContent& block) {
  if (const auto* paragraph = block.get_if<model::Paragraph>()) {
    for (const auto& item : (*paragraph)->content) {
      const auto* range = std::get_if<model::CommentRange>(&item);
      if (range != nullptr && range->type == "commentRangeEnd") return true;
    }
    return false;
  }
  bool found = false;
  for_each_child_block(block, [&](const BlockContent& child) { found = found || holds_comment_range_end(child); });
  return found;
}

// Has to give the number of records `collect_paragraph_comment_facts` appends for the same block;
// raw XML adds nothing to either.
std::size_t count_block_paragraphs(const BlockContent& block) {
  if (block.get_if<model::Paragraph>() != nullptr) return 1;
  std::size_t paragraphs = 0;
  for_each_child_block(block, [&](const BlockContent& child) { paragraphs += count_block_paragraphs(child); });
  return paragraphs;
}

RemovalFlags::RemovalFlags(std::vector<std::vector<bool>> per_paragraph)
    : per_paragraph_(std::move(per_paragraph)) {
  // Running totals with a leading 0: flags {F}, {T, F}, {}, {T} give 0, 0, 1, 1, 2. For paragraphs
  // 1 and 2, entry 3 is 1 and entry 1 is 0, so a mark lies among them.
  marked_before_.reserve(per_paragraph_.size() + 1);
  marked_before_.push_back(0);
  for (const auto& flags : per_paragraph_) {
    bool marked = false;
    for (const bool flag : flags) marked = marked || flag;
    marked_before_.push_back(marked_before_.back() + (marked ? 1 : 0));
  }
}

const std::vector<bool>& RemovalFlags::of(std::size_t paragraph) const {
  if (paragraph >= per_paragraph_.size()) {
    throw InternalFault("comment reference removal flags are missing for a paragraph");
  }
  return per_paragraph_[paragraph];
}

bool RemovalFlags::any_marked(std::size_t first, std::size_t count) const {
  // A container without paragraphs asks about zero, perhaps at the very end, and has to get false
  // rather than the fault below.
  if (count == 0) return false;
  if (first + count >= marked_before_.size()) {
    throw InternalFault("comment reference removal flags are missing for a paragraph");
  }
  return marked_before_[first + count] != marked_before_[first];
}

void drop_marked_block_comment_refs(BlockContent& block, const RemovalFlags& flags,
                                    std::size_t& cursor) {
  std::vector<ContainerSize> sizes;
  measure(block, sizes);
  BlockRemover(flags, sizes, cursor).block(block);
}

void drop_marked_comment_refs(model::RunContentList& content, const std::vector<bool>& flags,
                              std::size_t& flag) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const auto* reference = std::get_if<model::run_content::CommentReference>(&content[i]);
    if (reference != nullptr && reference->id) {
      // Too few flags means that collection and removal disagree; earlier items may have shifted
      // by then, so the content is not to be used after the throw.
      if (flag >= flags.size()) throw InternalFault("a comment reference has no removal flag");
      // The position moves for a kept reference as well: with flags {true, false}, the first goes,
      // the second stays, and `flag` ends at 2.
      if (flags[flag++]) continue;
    }
    if (kept != i) content[kept] = std::move(content[i]);
    ++kept;
  }
  content.erase(content.begin() + static_cast<std::ptrdiff_t>(kept), content.end());
}

}  // namespace qo::writer
