#include "parse/reader/comment_marks.h"

namespace qo::reader {

// Stand-in until comment marks are filtered: the blocks stay as read.
void drop_undefined_comment_marks(std::vector<model::BlockContent>&, const DefinedCommentIds&) {}

}  // namespace qo::reader
