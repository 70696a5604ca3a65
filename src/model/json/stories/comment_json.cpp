/*
 * Converts comments and lists of comments between the model and JSON. One field table drives the
 * value-tree and text forms, and the list functions apply the same record codec to each element.
 */
#include "model/json/stories/comment_json.h"

#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::field;

// The positional form may leave off the palette index and the block list (12 to 14 values).
constexpr bool kMayBeLeftOff = true;

// Row order is also the order of the positional form, so the two rows that may be left off have to
// stay last. With 13 values the palette index is given and the block list takes its default; with
// 12 both do. A new row in the middle would shift the values after it.
constexpr json::FieldDesc kCommentFields[] = {
    field<&Comment::id>("id", json::kF64),
    field<&Comment::author>("author", json::kString),
    field<&Comment::initials>("initials", kOptString, kOptional, kOmit),
    field<&Comment::date>("date", kOptString, kOptional, kOmit),
    field<&Comment::content>("content", kParagraphListJson),
    field<&Comment::parent_id>("parentId", kOptF64, kOptional, kOmit),
    field<&Comment::done>("done", kOptBool, kOptional, kOmit),
    field<&Comment::status>("status", json::kString, kDefaulted),
    field<&Comment::author_id>("authorId", kOptString, kOptional, kOmit),
    field<&Comment::durable_id>("durableId", kOptString, kOptional, kOmit),
    field<&Comment::para_id>("paraId", kOptString, kOptional, kOmit),
    field<&Comment::date_utc>("dateUtc", kOptString, kOptional, kOmit),
    field<&Comment::palette_index>("paletteIndex", json::kF64, kDefaulted, json::OnWrite::Always,
                                   kMayBeLeftOff),
    field<&Comment::block_content>("blockContent", kBlockList, kDefaulted, json::OnWrite::Always,
                                   kMayBeLeftOff),
};
constexpr json::RecordDesc kCommentDesc{"struct Comment", kCommentFields};

}  // namespace

constinit const json::Codec<Comment> kCommentJson = json::record_codec<Comment>(kCommentDesc);

namespace {
// Sits in a second unnamed namespace because it wraps kCommentJson, which needs external linkage
// and so is defined between the two.
constexpr auto kCommentList = json::list_of(kCommentJson);
}  // namespace

json::Value comment_list_to_json_value(const std::vector<Comment>& comments) {
  return json::write_value(comments, kCommentList);
}

// The Result covers the list as a whole, not each comment.
json::Result<std::vector<Comment>> comment_list_from_json_value(const json::Value& value) {
  return json::read_value(value, kCommentList);
}

void write_comment_json(const Comment& comment, std::string& out) {
  append_record_text(out, comment, kCommentJson);
}

}  // namespace qo::model
