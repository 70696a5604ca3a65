/*
 * Converts a ParagraphFormatting, the largest record of this group, to and from JSON through one
 * table of 38 optional members. Nested records such as spacing, numbering and the paragraph frame
 * are handled by their own codecs, which are wrapped as optionals here and named in the table. The
 * readers and writers all go through the single codec built from the table, while the two key
 * matchers search the same table directly. Table order is thus part of the contract: it fixes the
 * index of a key and its place in the array form.
 */
#include "model/json/formatting/paragraph_formatting_json.h"

#include <iterator>

#include "common/json/codec_impl.h"
#include "model/json/formatting/borders_json.h"
#include "model/json/support/codec_helpers.h"
#include "model/json/support/field_match.h"
#include "model/json/support/member_json.h"
#include "model/json/formatting/numbering_properties_json.h"
#include "model/json/formatting/paragraph_frame_json.h"
#include "model/json/formatting/spacing_explicit_json.h"
#include "model/json/formatting/tab_stop_json.h"
#include "model/json/formatting/text_formatting_json.h"
#include "model/json/formatting/underline_shading_json.h"

namespace qo::model {

namespace {

using P = ParagraphFormatting;

constexpr auto kParagraphFormattingText = json::optional_of(json::kString);
constexpr auto kParagraphFormattingFlag = json::optional_of(json::kBool);
constexpr auto kNumber = json::optional_of(json::kF64);
// A wrapper has to fit the C++ type of the member it is paired with. json::optional_of makes a
// codec for a std::optional member; the members listed with the owned variant take the other
// wrapper. If the storage of a member changes in the model, its codec in the table has to change
// too.
constexpr auto kRareNumber = codecs::owned_optional_of(json::kF64);
// The spacing codec is declared extern const and not constexpr, so this constant expression can
// refer to it but cannot read its contents. That works because the codec has static storage and
// outlives its users.
constexpr auto kSpacing = json::optional_of(kSpacingExplicitJson);
constexpr auto kBorders = codecs::owned_optional_of(kBordersJson);
constexpr auto kShading = codecs::owned_optional_of(kShadingPropertiesJson);
constexpr auto kTabs = codecs::owned_optional_of(kTabStopsJson);
constexpr auto kNumbering = json::optional_of(kNumberingPropertiesJson);
// Shares the record codec with kNumbering and differs only in the wrapper: numPr uses the plain
// optional and numPrFromStyle the owned one, while the JSON record inside is the same.
constexpr auto kRareNumbering = codecs::owned_optional_of(kNumberingPropertiesJson);
constexpr auto kFrame = codecs::owned_optional_of(kParagraphFrameJson);
constexpr auto kRunProperties = codecs::owned_optional_of(kTextFormattingJson);

// Keep the entries in the model's declaration order. Positions count from 0, so alignment is 0,
// bidi is 1, numPr is 27 and runProperties is 37. Inserting an entry in the middle shifts the
// index of every later key, and with it the slot that key has in the positional array.
constexpr json::FieldDesc kFields[] = {
    optional_field<&P::alignment>("alignment", kParagraphFormattingText),
    optional_field<&P::bidi>("bidi", kParagraphFormattingFlag),
    optional_field<&P::space_before>("spaceBefore", kNumber),
    optional_field<&P::space_after>("spaceAfter", kNumber),
    optional_field<&P::space_before_lines>("spaceBeforeLines", kRareNumber),
    optional_field<&P::space_after_lines>("spaceAfterLines", kRareNumber),
    optional_field<&P::line_spacing>("lineSpacing", kNumber),
    optional_field<&P::line_spacing_rule>("lineSpacingRule", kParagraphFormattingText),
    optional_field<&P::before_autospacing>("beforeAutospacing", kParagraphFormattingFlag),
    optional_field<&P::after_autospacing>("afterAutospacing", kParagraphFormattingFlag),
    optional_field<&P::spacing_explicit>("spacingExplicit", kSpacing),
    optional_field<&P::indent_left>("indentLeft", kNumber),
    optional_field<&P::indent_right>("indentRight", kNumber),
    optional_field<&P::indent_first_line>("indentFirstLine", kNumber),
    optional_field<&P::hanging_indent>("hangingIndent", kParagraphFormattingFlag),
    optional_field<&P::indent_left_chars>("indentLeftChars", kRareNumber),
    optional_field<&P::indent_right_chars>("indentRightChars", kRareNumber),
    optional_field<&P::indent_first_line_chars>("indentFirstLineChars", kRareNumber),
    optional_field<&P::hanging_indent_chars>("hangingIndentChars", kParagraphFormattingFlag),
    optional_field<&P::borders>("borders", kBorders),
    optional_field<&P::shading>("shading", kShading),
    optional_field<&P::tabs>("tabs", kTabs),
    optional_field<&P::keep_next>("keepNext", kParagraphFormattingFlag),
    optional_field<&P::keep_lines>("keepLines", kParagraphFormattingFlag),
    optional_field<&P::widow_control>("widowControl", kParagraphFormattingFlag),
    optional_field<&P::page_break_before>("pageBreakBefore", kParagraphFormattingFlag),
    optional_field<&P::contextual_spacing>("contextualSpacing", kParagraphFormattingFlag),
    optional_field<&P::num_pr>("numPr", kNumbering),
    optional_field<&P::num_pr_from_style>("numPrFromStyle", kRareNumbering),
    optional_field<&P::outline_level>("outlineLevel", kRareNumber),
    optional_field<&P::style_id>("styleId", kParagraphFormattingText),
    optional_field<&P::frame>("frame", kFrame),
    optional_field<&P::suppress_line_numbers>("suppressLineNumbers", kParagraphFormattingFlag),
    optional_field<&P::suppress_auto_hyphens>("suppressAutoHyphens", kParagraphFormattingFlag),
    optional_field<&P::snap_to_grid>("snapToGrid", kParagraphFormattingFlag),
    optional_field<&P::auto_space_de>("autoSpaceDE", kParagraphFormattingFlag),
    optional_field<&P::auto_space_dn>("autoSpaceDN", kParagraphFormattingFlag),
    optional_field<&P::run_properties>("runProperties", kRunProperties),
};
// Ties the no-match index to the table size. With 38 entries the valid indexes end at 37 and 38 is
// free to mean no member; adding an entry without raising the constant would make 38 a real index,
// so the build stops here instead.
static_assert(std::size(kFields) == kParagraphFormattingNoField);

constexpr json::RecordDesc kParagraphFormattingRecord{"struct ParagraphFormatting", kFields};

}  // namespace

// Other codecs, such as the one for tracked paragraph changes, refer to this object from their own
// compile-time initializers.
constinit const json::Codec<ParagraphFormatting> kParagraphFormattingJson =
    json::record_codec<ParagraphFormatting>(kParagraphFormattingRecord);

// Searches the same table that drives the codec, so the matcher and the readers cannot disagree
// about the known keys. For example, "spaceBefore" gives 2, and a key that is not in the table
// gives 38.
std::size_t match_paragraph_formatting_field(std::string_view key) { return field_index(kFields, key); }
// Forwards to the other matcher, so both kinds of caller get identical indexes.
std::size_t match_paragraph_formatting_field_bytes(std::string_view key) {
  return match_paragraph_formatting_field(key);
}

json::Result<ParagraphFormatting> read_paragraph_formatting_from_value(const json::Value& value) {
  return json::read_value(value, kParagraphFormattingJson);
}

// Starts from buffered content instead of a value tree; the codec, and so the member table, is the
// same in both readers.
json::Result<ParagraphFormatting> read_paragraph_formatting_from_content(const json::Content& content) {
  return json::read_content(content, kParagraphFormattingJson);
}

// An absent optional still leaves the key in the holder, so a caller that wants no key at all has
// to skip the call.
void paragraph_formatting_to_value(json::Object& holder, std::string_view key,
                                   const std::optional<ParagraphFormatting>& formatting) {
  insert_optional_member(holder, key, formatting, kParagraphFormattingJson);
}

void write_paragraph_formatting_json(json::Emitter& out, const ParagraphFormatting& formatting) {
  json::write_to(out, formatting, kParagraphFormattingJson);
}

}  // namespace qo::model
