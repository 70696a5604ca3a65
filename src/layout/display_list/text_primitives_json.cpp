/*
 * Describes in constant tables how text runs, shaped glyph runs and single placed glyphs are laid
 * out as JSON objects. A table row ties a struct member to its key and to the codec for its value,
 * and the record descriptors wrap the tables under a name. The glyph table is turned into a codec
 * first, because the glyph run table needs a list of it. Both run tables end by flattening the
 * metadata, so its keys lie beside the run's own instead of in a nested object.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"
#include "layout/display_list/primitive_records.h"
#include "layout/display_list/shared_keys.h"

namespace qo::display {

namespace {

// Both run tables share this codec, since both keep the clip in an OwnedBox. With constinit it is
// set up at compile time, so the tables can refer to it without depending on initialisation order.
constinit const auto kBoxedClip = json::boxed_optional_of(kClipRectJson);

// A member added to TextRunPrimitive needs a row here, or it counts in operator== without being
// carried in the JSON. New keys must not clash with a metadata key, because the last row puts
// those in the same object.
constexpr json::FieldDesc kTextFields[] = {
    required_field<&TextRunPrimitive::text>("text", json::kString),
    required_field<&TextRunPrimitive::x>("x", json::kDisplayNumber),
    required_field<&TextRunPrimitive::baseline_y>("baselineY", json::kDisplayNumber),
    required_field<&TextRunPrimitive::width>("width", json::kDisplayNumber),
    optional_field<&TextRunPrimitive::paint_clip>("paintClip", kBoxedClip),
    required_field<&TextRunPrimitive::font>("font", json::kString),
    required_field<&TextRunPrimitive::color>("color", json::kString),
    optional_field<&TextRunPrimitive::letter_spacing>("letterSpacing", kBoxedNumber),
    optional_field<&TextRunPrimitive::word_spacing>("wordSpacing", kBoxedNumber),
    optional_field<&TextRunPrimitive::rtl>("rtl", kOptionalBool),
    shared_opacity_field<TextRunPrimitive>(),
    optional_field<&TextRunPrimitive::rotation_deg>("rotationDeg", kBoxedNumber),
    optional_field<&TextRunPrimitive::horizontal_scale>("horizontalScale", kBoxedNumber),
    flag_field<&TextRunPrimitive::all_caps>("allCaps"),
    flag_field<&TextRunPrimitive::small_caps>("smallCaps"),
    flag_field<&TextRunPrimitive::hidden>("hidden"),
    optional_field<&TextRunPrimitive::text_shadow>("textShadow", kBoxedString),
    flag_field<&TextRunPrimitive::text_outline>("textOutline"),
    optional_field<&TextRunPrimitive::emphasis_mark>("emphasisMark", kBoxedString),
    optional_field<&TextRunPrimitive::text_effect>("textEffect", kBoxedString),
    json::flatten<&TextRunPrimitive::metadata>(kMetadataOwnOpacityJson),
};

// Position and advance are plain doubles, unlike the DisplayNumber coordinates of a text run. The
// last two rows are optional members, so a level or order of 0 stays distinct from one that is
// absent.
constexpr json::FieldDesc kGlyphFields[] = {
    required_field<&PlacedGlyph::id>("id", json::kU32),
    required_field<&PlacedGlyph::x>("x", json::kF64),
    required_field<&PlacedGlyph::y>("y", json::kF64),
    required_field<&PlacedGlyph::cluster>("cluster", json::kU32),
    required_field<&PlacedGlyph::advance>("advance", json::kF64),
    optional_field<&PlacedGlyph::logical_order>("logicalOrder", kOptionalU64),
    optional_field<&PlacedGlyph::bidi_level>("bidiLevel", kOptionalU8),
};
constexpr json::RecordDesc kGlyphRecord{"struct PlacedGlyph", kGlyphFields};

}  // namespace

// The unnamed namespace is closed around this definition so that the name can have external
// linkage; a const at namespace scope gets that only when an earlier declaration says extern.
constinit const json::Codec<PlacedGlyph> kPlacedGlyphJson = json::record_codec<PlacedGlyph>(kGlyphRecord);

namespace {

constinit const auto kGlyphList = json::list_of(kPlacedGlyphJson);

// The rows from paintClip on repeat keys and codecs of the text run table, so a change to one of
// them belongs in both. There is no x, width or letterSpacing here, as each glyph carries its own
// position and advance.
constexpr json::FieldDesc kGlyphRunFields[] = {
    required_field<&GlyphRunPrimitive::font_id>("fontId", json::kU32),
    required_field<&GlyphRunPrimitive::size>("size", json::kF64),
    required_field<&GlyphRunPrimitive::color>("color", json::kString),
    required_field<&GlyphRunPrimitive::text>("text", json::kString),
    required_field<&GlyphRunPrimitive::glyphs>("glyphs", kGlyphList),
    optional_field<&GlyphRunPrimitive::paint_clip>("paintClip", kBoxedClip),
    optional_field<&GlyphRunPrimitive::word_spacing>("wordSpacing", kBoxedNumber),
    optional_field<&GlyphRunPrimitive::rtl>("rtl", kOptionalBool),
    shared_opacity_field<GlyphRunPrimitive>(),
    optional_field<&GlyphRunPrimitive::rotation_deg>("rotationDeg", kBoxedNumber),
    optional_field<&GlyphRunPrimitive::horizontal_scale>("horizontalScale", kBoxedNumber),
    flag_field<&GlyphRunPrimitive::all_caps>("allCaps"),
    flag_field<&GlyphRunPrimitive::small_caps>("smallCaps"),
    flag_field<&GlyphRunPrimitive::hidden>("hidden"),
    optional_field<&GlyphRunPrimitive::text_shadow>("textShadow", kBoxedString),
    flag_field<&GlyphRunPrimitive::text_outline>("textOutline"),
    optional_field<&GlyphRunPrimitive::emphasis_mark>("emphasisMark", kBoxedString),
    optional_field<&GlyphRunPrimitive::text_effect>("textEffect", kBoxedString),
    json::flatten<&GlyphRunPrimitive::metadata>(kMetadataOwnOpacityJson),
};

}  // namespace

// The run records stay bare descriptors, not wrapped in a codec as the glyph record is. Both set
// the same trailing flags, which the glyph record leaves at their defaults.
constexpr json::RecordDesc kTextRunRecord{"struct TextRunPrimitive", kTextFields, false, true};
constexpr json::RecordDesc kGlyphRunRecord{"struct GlyphRunPrimitive", kGlyphRunFields, false, true};

}  // namespace qo::display
