/*
 * Builds the JSON codec for comment metadata from the inside out: a record for one reply, a list
 * of such records, and the comment record that holds the list. Only the comment codec is visible
 * outside, and replies are read and written through it.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"

namespace qo::display {

namespace {

constexpr json::FieldDesc kReplyFields[] = {
    optional_field<&CommentReplyMetadata::author_name>("authorName", kOptionalString),
    optional_field<&CommentReplyMetadata::date>("date", kOptionalString),
    optional_field<&CommentReplyMetadata::text>("text", kOptionalString),
};
constexpr json::RecordDesc kReplyRecord{"struct CommentReplyMetadata", kReplyFields};
constinit const auto kReply = json::record_codec<CommentReplyMetadata>(kReplyRecord);
constinit const auto kReplies = json::list_of(kReply);

// The optional members keep none apart from a zero or false value, so a reply count of 0 or a
// false `selected` is written while none is left out. The replies make no such difference: a
// missing key and an empty list both read as empty.
constexpr json::FieldDesc kCommentFields[] = {
    optional_field<&CommentMetadata::status>("status", kOptionalString),
    optional_field<&CommentMetadata::author_id>("authorId", kOptionalString),
    optional_field<&CommentMetadata::palette_index>("paletteIndex", kOptionalU64),
    optional_field<&CommentMetadata::color>("color", kOptionalString),
    optional_field<&CommentMetadata::selected>("selected", kOptionalBool),
    optional_field<&CommentMetadata::author_name>("authorName", kOptionalString),
    optional_field<&CommentMetadata::date>("date", kOptionalString),
    optional_field<&CommentMetadata::text>("text", kOptionalString),
    optional_field<&CommentMetadata::reply_count>("replyCount", kOptionalU64),
    list_field<&CommentMetadata::replies>("replies", kReplies),
};
constexpr json::RecordDesc kCommentRecord{"struct CommentMetadata", kCommentFields};

}  // namespace

constinit const json::Codec<CommentMetadata> kCommentMetadataJson =
    json::record_codec<CommentMetadata>(kCommentRecord);

}  // namespace qo::display
