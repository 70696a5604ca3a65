#pragma once
// Removing comment range marks whose comment does not exist.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "model/block_content.h"

namespace qo::reader {

// Comment ids by their bit pattern, with -0 stored as 0 so that the two meet; any other value
// meets only an identical pattern.
class DefinedCommentIds {
 public:
  void insert(double id) { bits_.insert(key_of(id)); }
  bool contains(double id) const { return bits_.contains(key_of(id)); }
  bool empty() const { return bits_.empty(); }

 private:
  static std::uint64_t key_of(double id);
  std::unordered_set<std::uint64_t> bits_;
};

// Drops every comment range mark whose id is not defined, in paragraphs, table cells at any
// depth and block content controls; raw XML blocks are not looked into. A paragraph is copied
// only when it loses a mark.
void drop_undefined_comment_marks(std::vector<model::BlockContent>& blocks,
                                  const DefinedCommentIds& defined);

}  // namespace qo::reader
