/*
 * Ties five annotation structs to their JSON form. For each struct a table pairs JSON keys with
 * members and value codecs, a record joins the table to the struct's name, and the codec built
 * from that record is what other code uses. Nothing here runs a conversion itself; the tables are
 * constant data.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"

namespace qo::display {

namespace {

// A std::optional member keeps a missing value apart from an empty string, so the codec named
// beside each key has to be an optional one too.
constexpr json::FieldDesc kFieldFields[] = {
    optional_field<&FieldMetadata::category>("category", kOptionalString),
    optional_field<&FieldMetadata::type>("type", kOptionalString),
    optional_field<&FieldMetadata::instruction>("instruction", kOptionalString),
};
constexpr json::RecordDesc kFieldRecord{"struct FieldMetadata", kFieldFields};

// The id is signed 64-bit, unlike the unsigned counts and offsets in the tables below; codec and
// member type have to change together.
constexpr json::FieldDesc kNoteRefFields[] = {
    optional_field<&NoteRefMetadata::kind>("kind", kOptionalString),
    optional_field<&NoteRefMetadata::id>("id", kOptionalI64),
};
constexpr json::RecordDesc kNoteRefRecord{"struct NoteRefMetadata", kNoteRefFields};

// Keys are spelled out apart from the member names (baseline_y is "baselineY", font_id is
// "fontId"), so renaming a member keeps the JSON as it is, while editing a string changes the
// format.
constexpr json::FieldDesc kLeaderFields[] = {
    optional_field<&LeaderGlyphMetadata::glyph>("glyph", kOptionalString),
    optional_field<&LeaderGlyphMetadata::count>("count", kOptionalU64),
    optional_field<&LeaderGlyphMetadata::x>("x", kOptionalNumber),
    optional_field<&LeaderGlyphMetadata::baseline_y>("baselineY", kOptionalNumber),
    optional_field<&LeaderGlyphMetadata::advance>("advance", kOptionalNumber),
    optional_field<&LeaderGlyphMetadata::width>("width", kOptionalNumber),
    optional_field<&LeaderGlyphMetadata::font>("font", kOptionalString),
    optional_field<&LeaderGlyphMetadata::font_id>("fontId", kOptionalU32),
    optional_field<&LeaderGlyphMetadata::size>("size", kOptionalNumber),
    optional_field<&LeaderGlyphMetadata::color>("color", kOptionalString),
    optional_field<&LeaderGlyphMetadata::rtl>("rtl", kOptionalBool),
};
constexpr json::RecordDesc kLeaderRecord{"struct LeaderGlyphMetadata", kLeaderFields};

constexpr json::FieldDesc kHighlightFields[] = {
    optional_field<&HighlightSliceMetadata::source_start>("sourceStart", kOptionalU64),
    optional_field<&HighlightSliceMetadata::source_end>("sourceEnd", kOptionalU64),
    optional_field<&HighlightSliceMetadata::ascent>("ascent", kOptionalNumber),
    optional_field<&HighlightSliceMetadata::descent>("descent", kOptionalNumber),
    optional_field<&HighlightSliceMetadata::includes_trailing_whitespace>("includesTrailingWhitespace",
                                                                          kOptionalBool),
};
constexpr json::RecordDesc kHighlightRecord{"struct HighlightSliceMetadata", kHighlightFields};

// The label is a plain string with no state for "absent", hence the one required field among these
// tables.
constexpr json::FieldDesc kChartFields[] = {
    required_field<&ChartA11yAttrs::label>("label", json::kString),
};
constexpr json::RecordDesc kChartRecord{"struct ChartA11yAttrs", kChartFields};

}  // namespace

// constinit makes the compiler reject an initialiser that would need run time, so these codecs are
// ready even for code that runs during another file's static initialisation.
constinit const json::Codec<FieldMetadata> kFieldMetadataJson = json::record_codec<FieldMetadata>(kFieldRecord);
constinit const json::Codec<NoteRefMetadata> kNoteRefJson = json::record_codec<NoteRefMetadata>(kNoteRefRecord);
constinit const json::Codec<LeaderGlyphMetadata> kLeaderGlyphJson =
    json::record_codec<LeaderGlyphMetadata>(kLeaderRecord);
constinit const json::Codec<HighlightSliceMetadata> kHighlightSliceJson =
    json::record_codec<HighlightSliceMetadata>(kHighlightRecord);
constinit const json::Codec<ChartA11yAttrs> kChartA11yJson = json::record_codec<ChartA11yAttrs>(kChartRecord);

}  // namespace qo::display
