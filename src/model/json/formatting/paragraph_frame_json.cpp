/*
 * Converts a ParagraphFrame to and from JSON through one table of nine optional members, either
 * numbers or strings. The exported codec is built from the table, and the key matcher searches the
 * table itself, so the order of entries decides the index a key gets.
 */
#include "model/json/formatting/paragraph_frame_json.h"

#include <iterator>

#include "common/json/codec_impl.h"
#include "model/json/support/field_match.h"
#include "model/json/support/member_json.h"

namespace qo::model {

namespace {

constexpr auto kParagraphFrameOptionalF64 = json::optional_of(json::kF64);
// Anchors, alignments and wrap are plain strings: this table has no list of permitted words for
// them.
constexpr auto kParagraphFrameOptionalString = json::optional_of(json::kString);

// Order matters: width is 0, x is 4 and wrap is 8. Moving an entry changes what the matcher
// returns for it.
constexpr json::FieldDesc kParagraphFrameFields[] = {
    optional_field<&ParagraphFrame::width>("width", kParagraphFrameOptionalF64),
    optional_field<&ParagraphFrame::height>("height", kParagraphFrameOptionalF64),
    optional_field<&ParagraphFrame::h_anchor>("hAnchor", kParagraphFrameOptionalString),
    optional_field<&ParagraphFrame::v_anchor>("vAnchor", kParagraphFrameOptionalString),
    optional_field<&ParagraphFrame::x>("x", kParagraphFrameOptionalF64),
    optional_field<&ParagraphFrame::y>("y", kParagraphFrameOptionalF64),
    optional_field<&ParagraphFrame::x_align>("xAlign", kParagraphFrameOptionalString),
    optional_field<&ParagraphFrame::y_align>("yAlign", kParagraphFrameOptionalString),
    optional_field<&ParagraphFrame::wrap>("wrap", kParagraphFrameOptionalString),
};

// Makes sure the no-match index 9 stays one past the last entry, so that it cannot collide with a
// real member when the table grows.
static_assert(std::size(kParagraphFrameFields) == kParagraphFrameNoField);

constexpr json::RecordDesc kParagraphFrameRecord{"struct ParagraphFrame", kParagraphFrameFields};

}  // namespace

constinit const json::Codec<ParagraphFrame> kParagraphFrameJson = json::record_codec<ParagraphFrame>(kParagraphFrameRecord);

std::size_t match_paragraph_frame_key(std::string_view key) { return field_index(kParagraphFrameFields, key); }

json::Result<ParagraphFrame> read_paragraph_frame_from_value(const json::Value& value) {
  return json::read_value(value, kParagraphFrameJson);
}

json::Result<ParagraphFrame> read_paragraph_frame_from_content(const json::Content& content) {
  return json::read_content(content, kParagraphFrameJson);
}

// The key is fixed here and also spelled in the paragraph formatting table, so renaming it means
// changing both.
void paragraph_frame_to_value(json::Object& holder, const std::optional<ParagraphFrame>& frame) {
  insert_optional_member(holder, "frame", frame, kParagraphFrameJson);
}

}  // namespace qo::model
