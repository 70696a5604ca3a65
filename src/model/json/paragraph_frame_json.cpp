/*
 * Reads and writes a paragraph frame through one table of optional members, and uses that same
 * table to look up a key by name, so the codec and the lookup cannot drift apart.
 */
#include "model/json/paragraph_frame_json.h"

#include <iterator>

#include "common/json/codec_impl.h"
#include "model/json/field_match.h"
#include "model/json/member_json.h"

namespace qo::model {

namespace {

constexpr auto kOptionalF64 = json::optional_of(json::kF64);
constexpr auto kOptionalString = json::optional_of(json::kString);

constexpr json::FieldDesc kFields[] = {
    optional_field<&ParagraphFrame::width>("width", kOptionalF64),
    optional_field<&ParagraphFrame::height>("height", kOptionalF64),
    optional_field<&ParagraphFrame::h_anchor>("hAnchor", kOptionalString),
    optional_field<&ParagraphFrame::v_anchor>("vAnchor", kOptionalString),
    optional_field<&ParagraphFrame::x>("x", kOptionalF64),
    optional_field<&ParagraphFrame::y>("y", kOptionalF64),
    optional_field<&ParagraphFrame::x_align>("xAlign", kOptionalString),
    optional_field<&ParagraphFrame::y_align>("yAlign", kOptionalString),
    optional_field<&ParagraphFrame::wrap>("wrap", kOptionalString),
};

// Keeps kParagraphFrameNoField one past the last row, so it can never equal a real index: the nine
// rows take 0 to 8 and the constant must be 9. Adding a row means raising the constant as well.
static_assert(std::size(kFields) == kParagraphFrameNoField);

constexpr json::RecordDesc kRecord{"struct ParagraphFrame", kFields};

}  // namespace

constinit const json::Codec<ParagraphFrame> kParagraphFrameJson = json::record_codec<ParagraphFrame>(kRecord);

// Keys are matched in their JSON spelling, "hAnchor" and not "h_anchor". Moving rows changes the
// index that belongs to a key.
std::size_t match_paragraph_frame_key(std::string_view key) { return field_index(kFields, key); }

json::Result<ParagraphFrame> read_paragraph_frame_from_value(const json::Value& value) {
  return json::read_value(value, kParagraphFrameJson);
}

json::Result<ParagraphFrame> read_paragraph_frame_from_content(const json::Content& content) {
  return json::read_content(content, kParagraphFrameJson);
}

void paragraph_frame_to_value(json::Object& holder, const std::optional<ParagraphFrame>& frame) {
  insert_optional_member(holder, "frame", frame, kParagraphFrameJson);
}

}  // namespace qo::model
