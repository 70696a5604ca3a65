/*
 * Filters a block tree in place, removing range marks whose comment id is not in the defined set.
 * drop_in_blocks recurses through table cells and block content controls, and drop_in_paragraph
 * handles each paragraph it reaches. Blocks of other kinds are left as they are.
 */
#include "package/reader/stories/comment_marks.h"

#include <algorithm>
#include <bit>

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"

namespace qo::reader {

// 0.0 and -0.0 compare equal, so both take the bits of 0.0. A NaN keeps its own bits and can be
// found again, which comparing doubles with == would not allow.
std::uint64_t DefinedCommentIds::key_of(double id) {
  return std::bit_cast<std::uint64_t>(id == 0.0 ? 0.0 : id);
}

namespace {

bool is_undefined_mark(const model::ParagraphContent& item, const DefinedCommentIds& defined) {
  const auto* mark = std::get_if<model::CommentRange>(&item);
  return mark != nullptr && !defined.contains(mark->id);
}

void drop_in_paragraph(model::BlockContent& block, const DefinedCommentIds& defined) {
  const auto& content = block.get_if<model::Paragraph>()->get().content;
  const auto undefined = [&](const model::ParagraphContent& item) {
    return is_undefined_mark(item, defined);
  };
  if (std::none_of(content.begin(), content.end(), undefined)) return;
  // The list is fetched again after unsharing, because `content` may still refer to the shared
  // paragraph, which must not be edited.
  auto& items = block.unshare_if<model::Paragraph>()->content;
  items.erase(std::remove_if(items.begin(), items.end(), undefined), items.end());
}

void drop_in_blocks(std::vector<model::BlockContent>& blocks, const DefinedCommentIds& defined);

void drop_in_table(model::Table& table, const DefinedCommentIds& defined) {
  for (model::TableRow& row : table.rows) {
    for (model::TableCell& cell : row.cells) drop_in_blocks(cell.content, defined);
  }
}

void drop_in_blocks(std::vector<model::BlockContent>& blocks, const DefinedCommentIds& defined) {
  for (model::BlockContent& block : blocks) {
    if (block.get_if<model::Paragraph>() != nullptr) {
      drop_in_paragraph(block, defined);
    } else if (model::Table* table = block.unshare_if<model::Table>()) {
      // Unlike a paragraph, a table or content control is unshared before it is known whether a
      // mark inside it will go.
      drop_in_table(*table, defined);
    } else if (model::BlockSdt* control = block.unshare_if<model::BlockSdt>()) {
      drop_in_blocks(control->content, defined);
    }
  }
}

}  // namespace

void drop_undefined_comment_marks(std::vector<model::BlockContent>& blocks,
                                  const DefinedCommentIds& defined) {
  drop_in_blocks(blocks, defined);
}

}  // namespace qo::reader
