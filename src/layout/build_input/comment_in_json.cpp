/*
 * Reads comment authors, threads and replies from JSON through one field table and codec per
 * record. Replies are nested in threads, so their list codec serves both the thread table and a
 * reader of its own. The tables and single-record codecs stay in the unnamed namespace; the author
 * and thread list codecs stand outside it because the header declares them extern.
 */
#include "layout/build_input/comment_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/display_list/codec_fields.h"

namespace qo::build_input {

namespace {

using display::defaulted_field;
using display::kOptionalI64;
using display::kOptionalString;
using display::kOptionalU64;
using display::optional_field;

// An author may lack any of these keys, the id included, so code matching authors to threads has
// to allow for none.
constexpr json::FieldDesc kCommentAuthorInFields[] = {
    optional_field<&CommentAuthorIn::id>("id", kOptionalString),
    optional_field<&CommentAuthorIn::name>("name", kOptionalString),
    optional_field<&CommentAuthorIn::palette_index>("paletteIndex", kOptionalU64),
    optional_field<&CommentAuthorIn::color>("color", kOptionalString),
};
constexpr json::RecordDesc kCommentAuthorInDesc{"struct CommentAuthorIn", kCommentAuthorInFields};
constinit const json::Codec<CommentAuthorIn> kCommentAuthorInJson =
    json::record_codec<CommentAuthorIn>(kCommentAuthorInDesc);

// A reply carries an author name but no author id, unlike a thread. Its date is kept as text and
// is not parsed.
constexpr json::FieldDesc kCommentReplyInFields[] = {
    optional_field<&CommentReplyIn::author_name>("authorName", kOptionalString),
    optional_field<&CommentReplyIn::date>("date", kOptionalString),
    optional_field<&CommentReplyIn::text>("text", kOptionalString),
};
constexpr json::RecordDesc kCommentReplyInDesc{"struct CommentReplyIn", kCommentReplyInFields};
constinit const json::Codec<CommentReplyIn> kCommentReplyInJson = json::record_codec<CommentReplyIn>(kCommentReplyInDesc);
constinit const json::Codec<std::vector<CommentReplyIn>> kCommentReplyInListJson = json::list_of(kCommentReplyInJson);

// The thread's own id is a signed integer, while "authorId" is text like the author's id. A thread
// without "replies" gets an empty vector.
constexpr json::FieldDesc kCommentThreadInFields[] = {
    optional_field<&CommentThreadIn::id>("id", kOptionalI64),
    optional_field<&CommentThreadIn::author_id>("authorId", kOptionalString),
    optional_field<&CommentThreadIn::author_name>("authorName", kOptionalString),
    optional_field<&CommentThreadIn::date>("date", kOptionalString),
    optional_field<&CommentThreadIn::text>("text", kOptionalString),
    defaulted_field<&CommentThreadIn::replies>("replies", kCommentReplyInListJson),
};
constexpr json::RecordDesc kCommentThreadInDesc{"struct CommentThreadIn", kCommentThreadInFields};
constinit const json::Codec<CommentThreadIn> kCommentThreadInJson =
    json::record_codec<CommentThreadIn>(kCommentThreadInDesc);

}  // namespace

constinit const json::Codec<std::vector<CommentAuthorIn>> kCommentAuthorInListJson = json::list_of(kCommentAuthorInJson);
constinit const json::Codec<std::vector<CommentThreadIn>> kCommentThreadInListJson = json::list_of(kCommentThreadInJson);

json::Result<std::vector<CommentAuthorIn>> read_comment_author_in(const json::Value& value) {
  return json::read_value(value, kCommentAuthorInListJson);
}

json::Result<std::vector<CommentThreadIn>> read_comment_thread_in(const json::Value& value) {
  return json::read_value(value, kCommentThreadInListJson);
}

// The reply list codec is local to this file, so this function is the way for other files to read
// a list of replies on its own.
json::Result<std::vector<CommentReplyIn>> read_comment_reply_in(const json::Value& value) {
  return json::read_value(value, kCommentReplyInListJson);
}

}  // namespace qo::build_input
