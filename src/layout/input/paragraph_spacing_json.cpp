/*
 * Defines the JSON forms of paragraph spacing, the flags for explicitly set spacing, and
 * indentation. Each of the three has its own field table, from which come a record, a codec, a
 * reader and a key lookup. The codecs are also wrapped by the paragraph attributes, so reading a
 * record alone follows the same table as reading it nested.
 */
#include "layout/input/paragraph_spacing_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

// `before` and `before_lines` are separate members with separate keys, as are the `after` pair;
// reading one does not fill in or convert the other.
constexpr json::FieldDesc kSpacingFields[] = {
    optional_field<&ParagraphSpacing::before_lines>("beforeLines", kOptionalF64),
    optional_field<&ParagraphSpacing::after_lines>("afterLines", kOptionalF64),
    optional_field<&ParagraphSpacing::before>("before", kOptionalF64),
    optional_field<&ParagraphSpacing::after>("after", kOptionalF64),
    optional_field<&ParagraphSpacing::line>("line", kOptionalF64),
    optional_field<&ParagraphSpacing::line_unit>("lineUnit", kOptionalString),
    optional_field<&ParagraphSpacing::line_rule>("lineRule", kOptionalString),
};
constexpr json::RecordDesc kSpacingRecord{"struct ParagraphSpacing", kSpacingFields};

// These keys repeat two of the spacing keys but carry booleans, so the tables cannot be merged or
// exchanged.
constexpr json::FieldDesc kExplicitFields[] = {
    optional_field<&SpacingExplicit::before>("before", kOptionalBool),
    optional_field<&SpacingExplicit::after>("after", kOptionalBool),
};
constexpr json::RecordDesc kExplicitRecord{"struct SpacingExplicit", kExplicitFields};

constexpr json::FieldDesc kIndentFields[] = {
    optional_field<&ParagraphIndent::left>("left", kOptionalF64),
    optional_field<&ParagraphIndent::right>("right", kOptionalF64),
    optional_field<&ParagraphIndent::first_line>("firstLine", kOptionalF64),
    optional_field<&ParagraphIndent::hanging>("hanging", kOptionalF64),
};
constexpr json::RecordDesc kIndentRecord{"struct ParagraphIndent", kIndentFields};

}  // namespace

// The three codecs need constant initialization because the attribute source builds its own
// constants on them.
constinit const json::Codec<ParagraphSpacing> kParagraphSpacingJson =
    json::record_codec<ParagraphSpacing>(kSpacingRecord);
constinit const json::Codec<SpacingExplicit> kSpacingExplicitJson =
    json::record_codec<SpacingExplicit>(kExplicitRecord);
constinit const json::Codec<ParagraphIndent> kParagraphIndentJson =
    json::record_codec<ParagraphIndent>(kIndentRecord);

// The readers pass the result on unchanged, so a failed read reaches the caller as it came.
json::Result<ParagraphSpacing> read_paragraph_spacing(const json::Content& content) {
  return json::read_content(content, kParagraphSpacingJson);
}
json::Result<SpacingExplicit> read_spacing_explicit(const json::Content& content) {
  return json::read_content(content, kSpacingExplicitJson);
}
json::Result<ParagraphIndent> read_paragraph_indent(const json::Content& content) {
  return json::read_content(content, kParagraphIndentJson);
}

// An index has meaning only with its own table: "before" is 2 here but 0 among the explicit flags,
// and the no-match values differ too, 7 against 2.
std::size_t match_paragraph_spacing_field(std::string_view key) { return field_index(kSpacingFields, key); }
std::size_t match_spacing_explicit_field(std::string_view key) { return field_index(kExplicitFields, key); }
// "firstLine" gives 2, while the member's own spelling, "first_line", is no key and gives 4.
std::size_t match_paragraph_indent_field(std::string_view key) { return field_index(kIndentFields, key); }

}  // namespace qo::layout
