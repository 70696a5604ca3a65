#pragma once
// Removing comment range marks whose comment does not exist.
#include <set>
#include <vector>

#include "parse/model/block_content.h"

namespace qo::reader {

// Comment ids compare as numbers, so 0 and -0 are one id.
using DefinedCommentIds = std::set<double>;

void drop_undefined_comment_marks(std::vector<model::BlockContent>& blocks,
                                  const DefinedCommentIds& defined);

}  // namespace qo::reader
