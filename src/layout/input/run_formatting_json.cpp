/*
 * Defines the JSON form of the character formatting that text, tab and field runs share. One table
 * of 43 rows links keys to members; the record, the codec and the key lookup are all derived from
 * it. Underline, font slots, language and hyperlink are delegated to codecs of their own, and the
 * rest use shared scalar, string and raw-value codecs. Because runs carry these keys at their own
 * top level, the table describes part of a run's object rather than an object nested in it.
 */
#include "layout/input/run_formatting_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/run_link_records_json.h"
#include "layout/input/run_slots_json.h"

namespace qo::layout {

namespace {

// Each of these serves an OwnedBox member. A member moved between OwnedBox and std::optional needs
// its codec changed to match, as with `color` (optional) and `highlight` (boxed).
constexpr auto kBoxedUnderline = json::boxed_optional_of(kUnderlineSpecJson);
constexpr auto kBoxedFontSlots = json::boxed_optional_of(kRunFontSlotsJson);
constexpr auto kBoxedLanguage = json::boxed_optional_of(kRunLanguageSlotsJson);
constexpr auto kBoxedHyperlink = json::boxed_optional_of(kHyperlinkInfoJson);
constexpr auto kF64List = json::list_of(json::kF64);
// Two layers serve comment_ids: the inner codec reads the list and the outer one the box, so no
// list and an empty list remain different values.
constexpr auto kBoxedFormattingF64List = json::boxed_optional_of(kF64List);

using F = RunFormatting;
// A new key must differ from the keys of the runs that carry this record, such as "text" or
// "pmStart", since they share one object. Note, comment and revision ids are read as doubles,
// while logicalOrder and bidiLevel use integer codecs; the latter's member holds 0 to 255.
constexpr json::FieldDesc kFormattingFields[] = {
    optional_field<&F::bold>("bold", kOptionalBool),
    optional_field<&F::italic>("italic", kOptionalBool),
    optional_field<&F::underline>("underline", kBoxedUnderline),
    optional_field<&F::strike>("strike", kOptionalBool),
    optional_field<&F::color>("color", kOptionalString),
    optional_field<&F::highlight>("highlight", kBoxedString),
    optional_field<&F::font_family>("fontFamily", kOptionalString),
    optional_field<&F::font_slots>("fontSlots", kBoxedFontSlots),
    optional_field<&F::font_size>("fontSize", kOptionalF64),
    optional_field<&F::font_size_cs>("fontSizeCs", kBoxedF64),
    optional_field<&F::bold_cs>("boldCs", kOptionalBool),
    optional_field<&F::italic_cs>("italicCs", kOptionalBool),
    optional_field<&F::complex_script>("complexScript", kOptionalBool),
    optional_field<&F::language>("language", kBoxedLanguage),
    optional_field<&F::letter_spacing>("letterSpacing", kOptionalF64),
    optional_field<&F::superscript>("superscript", kOptionalBool),
    optional_field<&F::subscript>("subscript", kOptionalBool),
    optional_field<&F::all_caps>("allCaps", kOptionalBool),
    optional_field<&F::small_caps>("smallCaps", kOptionalBool),
    optional_field<&F::position_px>("positionPx", kBoxedF64),
    optional_field<&F::horizontal_scale>("horizontalScale", kBoxedF64),
    optional_field<&F::kerning_min_pt>("kerningMinPt", kBoxedF64),
    optional_field<&F::imprint>("imprint", kOptionalBool),
    optional_field<&F::emboss>("emboss", kOptionalBool),
    optional_field<&F::text_shadow>("textShadow", kOptionalBool),
    optional_field<&F::text_outline>("textOutline", kOptionalBool),
    optional_field<&F::emphasis_mark>("emphasisMark", kBoxedString),
    optional_field<&F::hidden>("hidden", kOptionalBool),
    optional_field<&F::rtl>("rtl", kOptionalBool),
    optional_field<&F::snap_to_grid>("snapToGrid", kOptionalBool),
    optional_field<&F::text_effect>("textEffect", kBoxedString),
    optional_field<&F::modern_effects>("modernEffects", kBoxedValue),
    optional_field<&F::hyperlink>("hyperlink", kBoxedHyperlink),
    optional_field<&F::footnote_ref_id>("footnoteRefId", kBoxedF64),
    optional_field<&F::endnote_ref_id>("endnoteRefId", kBoxedF64),
    optional_field<&F::comment_ids>("commentIds", kBoxedFormattingF64List),
    optional_field<&F::is_insertion>("isInsertion", kOptionalBool),
    optional_field<&F::is_deletion>("isDeletion", kOptionalBool),
    optional_field<&F::change_author>("changeAuthor", kBoxedString),
    optional_field<&F::change_date>("changeDate", kBoxedString),
    optional_field<&F::change_revision_id>("changeRevisionId", kBoxedF64),
    optional_field<&F::logical_order>("logicalOrder", kOptionalU64),
    optional_field<&F::bidi_level>("bidiLevel", kOptionalU8),
};
// Catches a row added or lost by accident; it does not compare the table with the struct, so a new
// member without a row goes unnoticed here.
static_assert(std::size(kFormattingFields) == 43);
// Flattened into runs, so it has no positional form.
constexpr json::RecordDesc kFormattingRecord{"struct RunFormatting", kFormattingFields, false, true};

}  // namespace

// Built from the record above, whose flags therefore also govern formatting read through this
// codec by runs.
constinit const json::Codec<RunFormatting> kRunFormattingJson = json::record_codec<RunFormatting>(kFormattingRecord);

// `entries` is the content holding the formatting keys, not a value found under a key of its own.
json::Result<RunFormatting> read_run_formatting(const json::Content& entries) {
  return json::read_content(entries, kRunFormattingJson);
}

// Searches only the formatting keys: "fontSize" gives 8, "bidiLevel" gives 42, and a key outside
// the table, such as "text", gives 43.
std::size_t match_run_formatting_field(std::string_view key) { return field_index(kFormattingFields, key); }

}  // namespace qo::layout
