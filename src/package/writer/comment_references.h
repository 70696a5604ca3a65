#pragma once
// Reconciling comment references before stories are written anew. The save collects, for every
// paragraph in a fixed walk order, its comment range ends and the comment references it holds;
// the caller decides which references to remove; the removal then visits the same references in
// the same order. Blocks without a marked reference are neither copied nor changed.
//
// Walk order: a table's rows, cells and their blocks in order, a block content control's blocks;
// raw XML blocks hold no paragraph. Inside a paragraph: runs' content in order; a hyperlink's
// written children, an inline control's content and a tracked change's content by the same rules;
// a simple field's runs; a complex field's code runs, then its result runs, or its structured
// inline result when it has one and no blocks.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "model/block_content.h"
#include "model/run_content.h"

namespace qo::writer {

struct ParagraphCommentFacts {
  std::vector<double> range_end_ids;  // the paragraph's own commentRangeEnd marks, in order
  std::vector<double> reference_ids;  // its comment references that carry an id, in walk order
  std::optional<std::string> para_id;
  std::size_t story_index = 0;
  std::size_t block_index = 0;  // the top-level block that holds the paragraph
  bool nested = false;          // inside a table or a block content control

  friend bool operator==(const ParagraphCommentFacts&, const ParagraphCommentFacts&) = default;
};

// Whether the paragraphs of one story are written anew.
struct StoryMode {
  struct Kept {};
  struct Regenerated {};
  struct ChangedParagraphs {
    std::set<std::string, std::less<>> para_ids;
  };
  struct AddressedBlocks {
    std::set<std::size_t> block_indexes;
  };
  std::variant<Kept, Regenerated, ChangedParagraphs, AddressedBlocks> value;

  bool regenerates(const ParagraphCommentFacts& facts) const;
};

// Appends one record per paragraph of the block, in walk order. Callers pass each top-level
// block of a story with its index and `nested` false.
void collect_paragraph_comment_facts(const model::BlockContent& block, std::size_t story_index,
                                     std::size_t block_index, bool nested,
                                     std::vector<ParagraphCommentFacts>& out);

// Whether a paragraph of the block holds a comment range end; without one no reference is ever
// removed, so the reconciliation can stop before collecting anything.
bool holds_comment_range_end(const model::BlockContent& block);

// The paragraphs of the block in walk order.
std::size_t count_block_paragraphs(const model::BlockContent& block);

// One list per paragraph in walk order, one flag per entry of its `reference_ids`: true removes
// that reference.
class RemovalFlags {
 public:
  explicit RemovalFlags(std::vector<std::vector<bool>> per_paragraph);

  const std::vector<bool>& of(std::size_t paragraph) const;
  // Whether any of the `count` paragraphs from `first` has a reference to remove.
  bool any_marked(std::size_t first, std::size_t count) const;

 private:
  std::vector<std::vector<bool>> per_paragraph_;
  std::vector<std::size_t> marked_before_;  // paragraphs with a true flag before each position
};

// Removes the marked references of the block's paragraphs, whose flags start at `cursor`, and
// moves `cursor` past them. A run left without content goes; containers stay, even empty.
void drop_marked_block_comment_refs(model::BlockContent& block, const RemovalFlags& flags,
                                    std::size_t& cursor);

// Removes a run's marked comment references; `flag` indexes `flags` and moves past each
// reference met.
void drop_marked_comment_refs(model::RunContentList& content, const std::vector<bool>& flags,
                              std::size_t& flag);

}  // namespace qo::writer
