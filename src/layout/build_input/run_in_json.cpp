/*
 * Turns JSON into the runs of a paragraph through constant tables instead of hand-written parsing.
 * Field tables pair a key with a struct member and a codec, record descriptions wrap those tables,
 * and a union description picks the record by the text under "kind". The small records come first
 * because the run tables further down refer to their codecs. Text, tab and field runs share one
 * formatting table, flattened into the run's own JSON object. The functions at the end answer tag
 * and key lookups as indexes.
 */
#include "layout/build_input/run_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/content.h"
#include "common/owned_box.h"
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/inline_sdt_widget_json.h"
#include "layout/input/field_index.h"
#include "layout/input/run_json.h"

namespace qo::build_input {

using display::defaulted_field;
using display::kBoxedF64;
using display::kBoxedI64;
using display::kBoxedString;
using display::kBoxedValue;
using display::kOptionalBool;
using display::kOptionalF64;
using display::kOptionalI64;
using display::kOptionalString;
using display::kOptionalU64;
using display::kOptionalU8;
using display::optional_field;

// All six keys are optional, so an empty object still reads as a link, one with no href. Code
// using a link has to check href as well as the presence of the link.
constexpr json::FieldDesc kHyperlinkInFields[] = {
    optional_field<&HyperlinkIn::href>("href", kOptionalString),
    optional_field<&HyperlinkIn::no_default_style>("noDefaultStyle", kOptionalBool),
    optional_field<&HyperlinkIn::tooltip>("tooltip", kOptionalString),
    optional_field<&HyperlinkIn::target>("target", kOptionalString),
    optional_field<&HyperlinkIn::history>("history", kOptionalBool),
    optional_field<&HyperlinkIn::doc_location>("docLocation", kOptionalString),
};
constexpr json::RecordDesc kHyperlinkInDesc{"struct HyperlinkIn", kHyperlinkInFields};
// constinit makes the compiler refuse a codec that would need code run at startup, so tables in
// other files can refer to the codecs exported from here without depending on initialisation
// order.
constinit const json::Codec<HyperlinkIn> kHyperlinkInJson = json::record_codec<HyperlinkIn>(kHyperlinkInDesc);
constinit const json::Codec<std::optional<HyperlinkIn>> kOptionalHyperlinkInJson = json::optional_of(kHyperlinkInJson);
// Same record codec, different holder: this one fills an OwnedBox member instead of a
// std::optional. The formatting table and the image table both take it, so a change to the link's
// keys reaches text and image links alike.
constinit const json::Codec<OwnedBox<HyperlinkIn>> kBoxedHyperlinkInJson = json::boxed_optional_of(kHyperlinkInJson);

constexpr json::FieldDesc kLeaderGlyphInFields[] = {
    optional_field<&LeaderGlyphIn::glyph>("glyph", kOptionalString),
    optional_field<&LeaderGlyphIn::count>("count", kOptionalU64),
    optional_field<&LeaderGlyphIn::advance>("advance", kOptionalF64),
    optional_field<&LeaderGlyphIn::font>("font", kOptionalString),
    optional_field<&LeaderGlyphIn::font_size>("fontSize", kOptionalF64),
    optional_field<&LeaderGlyphIn::color>("color", kOptionalString),
};
constexpr json::RecordDesc kLeaderGlyphInDesc{"struct LeaderGlyphIn", kLeaderGlyphInFields};
constinit const json::Codec<LeaderGlyphIn> kLeaderGlyphInJson = json::record_codec<LeaderGlyphIn>(kLeaderGlyphInDesc);
constinit const json::Codec<std::optional<LeaderGlyphIn>> kOptionalLeaderGlyphInJson =
    json::optional_of(kLeaderGlyphInJson);
constexpr auto kBoxedLeaderGlyphInJson = json::boxed_optional_of(kLeaderGlyphInJson);

constexpr json::FieldDesc kRunLanguageInFields[] = {
    optional_field<&RunLanguageIn::latin>("latin", kOptionalString),
    optional_field<&RunLanguageIn::east_asia>("eastAsia", kOptionalString),
    optional_field<&RunLanguageIn::bidi>("bidi", kOptionalString),
};
constexpr json::RecordDesc kRunLanguageInDesc{"struct RunLanguageIn", kRunLanguageInFields};
constinit const json::Codec<RunLanguageIn> kRunLanguageInJson = json::record_codec<RunLanguageIn>(kRunLanguageInDesc);
constinit const json::Codec<OwnedBox<RunLanguageIn>> kBoxedRunLanguageInJson = json::boxed_optional_of(kRunLanguageInJson);

// The widget's record codec belongs to the display list code and just the box is added here, so
// its keys are changed there and not in this file.
constinit const json::Codec<OwnedBox<InlineSdtWidgetAttrs>> kBoxedInlineSdtWidgetJson =
    json::boxed_optional_of(display::kInlineSdtWidgetJson);
constinit const json::Codec<std::vector<std::int64_t>> kCommentIdListJson = json::list_of(json::kI64);
constinit const json::Codec<std::optional<std::vector<std::int64_t>>> kOptionalCommentIdsJson =
    json::optional_of(kCommentIdListJson);
constexpr auto kBoxedCommentIdsJson = json::boxed_optional_of(kCommentIdListJson);

// An entry's place is its index in match_run_formatting_field: bold is 0, italic 1, and bidiLevel,
// the last of 38, is 37. Inserting a key in the middle shifts the indexes after it, so code
// relying on those numbers has to move too. underline and modernEffects are kept as raw JSON
// values, so their inner shape is not interpreted at this point. bidiLevel goes into 8 bits, whose
// largest value is 255.
constexpr json::FieldDesc kRunFormattingInFields[] = {
    optional_field<&RunFormattingIn::bold>("bold", kOptionalBool),
    optional_field<&RunFormattingIn::italic>("italic", kOptionalBool),
    optional_field<&RunFormattingIn::underline>("underline", kBoxedValue),
    optional_field<&RunFormattingIn::strike>("strike", kOptionalBool),
    optional_field<&RunFormattingIn::color>("color", kOptionalString),
    optional_field<&RunFormattingIn::highlight>("highlight", kBoxedString),
    optional_field<&RunFormattingIn::font_family>("fontFamily", kOptionalString),
    optional_field<&RunFormattingIn::font_size>("fontSize", kOptionalF64),
    optional_field<&RunFormattingIn::letter_spacing>("letterSpacing", kBoxedF64),
    optional_field<&RunFormattingIn::superscript>("superscript", kOptionalBool),
    optional_field<&RunFormattingIn::subscript>("subscript", kOptionalBool),
    optional_field<&RunFormattingIn::all_caps>("allCaps", kOptionalBool),
    optional_field<&RunFormattingIn::small_caps>("smallCaps", kOptionalBool),
    optional_field<&RunFormattingIn::position_px>("positionPx", kBoxedF64),
    optional_field<&RunFormattingIn::horizontal_scale>("horizontalScale", kBoxedF64),
    optional_field<&RunFormattingIn::kerning_min_pt>("kerningMinPt", kBoxedF64),
    optional_field<&RunFormattingIn::imprint>("imprint", kOptionalBool),
    optional_field<&RunFormattingIn::emboss>("emboss", kOptionalBool),
    optional_field<&RunFormattingIn::text_shadow>("textShadow", kOptionalBool),
    optional_field<&RunFormattingIn::text_outline>("textOutline", kOptionalBool),
    optional_field<&RunFormattingIn::emphasis_mark>("emphasisMark", kBoxedString),
    optional_field<&RunFormattingIn::hidden>("hidden", kOptionalBool),
    optional_field<&RunFormattingIn::rtl>("rtl", kOptionalBool),
    optional_field<&RunFormattingIn::text_effect>("textEffect", kBoxedString),
    optional_field<&RunFormattingIn::modern_effects>("modernEffects", kBoxedValue),
    optional_field<&RunFormattingIn::footnote_ref_id>("footnoteRefId", kBoxedI64),
    optional_field<&RunFormattingIn::endnote_ref_id>("endnoteRefId", kBoxedI64),
    optional_field<&RunFormattingIn::comment_ids>("commentIds", kBoxedCommentIdsJson),
    optional_field<&RunFormattingIn::is_insertion>("isInsertion", kOptionalBool),
    optional_field<&RunFormattingIn::is_deletion>("isDeletion", kOptionalBool),
    optional_field<&RunFormattingIn::change_author>("changeAuthor", kBoxedString),
    optional_field<&RunFormattingIn::change_date>("changeDate", kBoxedString),
    optional_field<&RunFormattingIn::change_revision_id>("changeRevisionId", kBoxedI64),
    optional_field<&RunFormattingIn::hyperlink>("hyperlink", kBoxedHyperlinkInJson),
    optional_field<&RunFormattingIn::inline_sdt_widget>("inlineSdtWidget", kBoxedInlineSdtWidgetJson),
    optional_field<&RunFormattingIn::language>("language", kBoxedRunLanguageInJson),
    optional_field<&RunFormattingIn::logical_order>("logicalOrder", kOptionalU64),
    optional_field<&RunFormattingIn::bidi_level>("bidiLevel", kOptionalU8),
};
// Only ever read from the entries a run set aside, so it has no positional form.
constexpr json::RecordDesc kRunFormattingInDesc{"struct RunFormattingIn", kRunFormattingInFields, false, true};
// The flatten entries of the text, tab and field tables take this codec. pmStart and pmEnd are
// missing from its table because those three runs declare their positions themselves.
constinit const json::Codec<RunFormattingIn> kRunFormattingInJson =
    json::record_codec<RunFormattingIn>(kRunFormattingInDesc);

// Flattening puts the formatting keys beside the run's own keys instead of in a nested object. In
// {"kind": "text", "text": "Hi", "bold": true}, text goes to the run and bold to its formatting
// member. The two tables share one set of key names, so a new key here must not repeat a
// formatting key.
constexpr json::FieldDesc kTextRunInFields[] = {
    defaulted_field<&TextRunIn::text>("text", json::kString),
    optional_field<&TextRunIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&TextRunIn::pm_end>("pmEnd", kOptionalI64),
    json::flatten<&TextRunIn::formatting>(kRunFormattingInJson),
};
constexpr json::RecordDesc kTextRunInDesc{"struct TextRunIn", kTextRunInFields, false, true};

constexpr json::FieldDesc kTabRunInFields[] = {
    optional_field<&TabRunIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&TabRunIn::pm_end>("pmEnd", kOptionalI64),
    optional_field<&TabRunIn::width>("width", kOptionalF64),
    optional_field<&TabRunIn::leader_glyphs>("leaderGlyphs", kBoxedLeaderGlyphInJson),
    json::flatten<&TabRunIn::formatting>(kRunFormattingInJson),
};
constexpr json::RecordDesc kTabRunInDesc{"struct TabRunIn", kTabRunInFields, false, true};

constexpr json::FieldDesc kFieldRunInFields[] = {
    optional_field<&FieldRunIn::field_type>("fieldType", kBoxedString),
    optional_field<&FieldRunIn::raw_type>("rawType", kBoxedString),
    optional_field<&FieldRunIn::instruction>("instruction", kBoxedString),
    optional_field<&FieldRunIn::fallback>("fallback", kBoxedString),
    optional_field<&FieldRunIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&FieldRunIn::pm_end>("pmEnd", kOptionalI64),
    json::flatten<&FieldRunIn::formatting>(kRunFormattingInJson),
};
constexpr json::RecordDesc kFieldRunInDesc{"struct FieldRunIn", kFieldRunInFields, false, true};

// A line break keeps its two positions and no formatting, so a key such as bold has no entry here.
// With nothing flattened, its record description also keeps the default flags.
constexpr json::FieldDesc kLineBreakRunInFields[] = {
    optional_field<&LineBreakRunIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&LineBreakRunIn::pm_end>("pmEnd", kOptionalI64),
};
constexpr json::RecordDesc kLineBreakRunInDesc{"struct LineBreakRunIn", kLineBreakRunInFields};

constexpr json::FieldDesc kRotationBoundsInFields[] = {
    optional_field<&RotationBoundsIn::width>("width", kOptionalF64),
    optional_field<&RotationBoundsIn::height>("height", kOptionalF64),
    optional_field<&RotationBoundsIn::offset_x>("offsetX", kOptionalF64),
    optional_field<&RotationBoundsIn::offset_y>("offsetY", kOptionalF64),
};
constexpr json::RecordDesc kRotationBoundsInDesc{"struct RotationBoundsIn", kRotationBoundsInFields};
constinit const json::Codec<RotationBoundsIn> kRotationBoundsInJson =
    json::record_codec<RotationBoundsIn>(kRotationBoundsInDesc);
constinit const json::Codec<std::optional<RotationBoundsIn>> kOptionalRotationBoundsInJson =
    json::optional_of(kRotationBoundsInJson);
// Both holders are exported and share one record codec, so readers elsewhere accept the same keys
// as the image table, which takes this boxed one.
constinit const json::Codec<OwnedBox<RotationBoundsIn>> kBoxedRotationBoundsInJson = json::boxed_optional_of(kRotationBoundsInJson);

constexpr json::FieldDesc kAnchorAxisInFields[] = {
    optional_field<&AnchorAxisIn::relative_to>("relativeTo", kOptionalString),
    optional_field<&AnchorAxisIn::pos_offset>("posOffset", kOptionalF64),
    optional_field<&AnchorAxisIn::align>("align", kOptionalString),
};
constexpr json::RecordDesc kAnchorAxisInDesc{"struct AnchorAxisIn", kAnchorAxisInFields};
constinit const json::Codec<AnchorAxisIn> kAnchorAxisInJson = json::record_codec<AnchorAxisIn>(kAnchorAxisInDesc);
constinit const json::Codec<std::optional<AnchorAxisIn>> kOptionalAnchorAxisInJson = json::optional_of(kAnchorAxisInJson);

// The two axes go through one codec yet are optional on their own: {"horizontal": {"posOffset":
// 10}} fills the horizontal axis and leaves vertical empty. relativeHeight is unsigned, so it
// cannot carry a negative value.
constexpr json::FieldDesc kAnchorPosInFields[] = {
    optional_field<&AnchorPosIn::horizontal>("horizontal", kOptionalAnchorAxisInJson),
    optional_field<&AnchorPosIn::vertical>("vertical", kOptionalAnchorAxisInJson),
    optional_field<&AnchorPosIn::relative_height>("relativeHeight", kOptionalU64),
};
constexpr json::RecordDesc kAnchorPosInDesc{"struct AnchorPosIn", kAnchorPosInFields};
constinit const json::Codec<AnchorPosIn> kAnchorPosInJson = json::record_codec<AnchorPosIn>(kAnchorPosInDesc);
constinit const json::Codec<std::optional<AnchorPosIn>> kOptionalAnchorPosInJson = json::optional_of(kAnchorPosInJson);
constinit const json::Codec<OwnedBox<AnchorPosIn>> kBoxedAnchorPosInJson = json::boxed_optional_of(kAnchorPosInJson);

// Elements stay raw JSON values: the reader needs a list here but leaves what is inside the
// elements uninterpreted.
constinit const json::Codec<std::vector<json::Value>> kImageEffectListJson = json::list_of(json::kAnyValue);

// Images do not flatten the shared formatting table, which is why the tracked-change keys and the
// hyperlink are listed again here; a change to those keys has to be made in both tables. The
// revision id is read as a floating value here and as an integer there. An entry's place is its
// index in match_image_run_field, from src at 0 to pmEnd at 31.
constexpr json::FieldDesc kImageRunInFields[] = {
    defaulted_field<&ImageRunIn::src>("src", json::kString),
    defaulted_field<&ImageRunIn::width>("width", json::kF64),
    defaulted_field<&ImageRunIn::height>("height", json::kF64),
    optional_field<&ImageRunIn::alt>("alt", kBoxedString),
    optional_field<&ImageRunIn::shape_type>("shapeType", kBoxedString),
    optional_field<&ImageRunIn::transform>("transform", kBoxedString),
    optional_field<&ImageRunIn::wrap_type>("wrapType", kBoxedString),
    optional_field<&ImageRunIn::display_mode>("displayMode", kBoxedString),
    optional_field<&ImageRunIn::css_float>("cssFloat", kBoxedString),
    optional_field<&ImageRunIn::position>("position", kBoxedAnchorPosInJson),
    optional_field<&ImageRunIn::crop_top>("cropTop", kBoxedF64),
    optional_field<&ImageRunIn::crop_right>("cropRight", kBoxedF64),
    optional_field<&ImageRunIn::crop_bottom>("cropBottom", kBoxedF64),
    optional_field<&ImageRunIn::crop_left>("cropLeft", kBoxedF64),
    optional_field<&ImageRunIn::opacity>("opacity", kBoxedF64),
    optional_field<&ImageRunIn::rotation_deg>("rotationDeg", kBoxedF64),
    optional_field<&ImageRunIn::flip_h>("flipH", kOptionalBool),
    optional_field<&ImageRunIn::flip_v>("flipV", kOptionalBool),
    optional_field<&ImageRunIn::rotation_bounds>("rotationBounds", kBoxedRotationBoundsInJson),
    defaulted_field<&ImageRunIn::effects>("effects", kImageEffectListJson),
    optional_field<&ImageRunIn::outline>("outline", kBoxedValue),
    optional_field<&ImageRunIn::decorative>("decorative", kOptionalBool),
    optional_field<&ImageRunIn::hyperlink>("hyperlink", kBoxedHyperlinkInJson),
    optional_field<&ImageRunIn::inline_shape>("inlineShape", kBoxedValue),
    optional_field<&ImageRunIn::is_insertion>("isInsertion", kOptionalBool),
    optional_field<&ImageRunIn::is_deletion>("isDeletion", kOptionalBool),
    optional_field<&ImageRunIn::change_author>("changeAuthor", kBoxedString),
    optional_field<&ImageRunIn::change_date>("changeDate", kBoxedString),
    optional_field<&ImageRunIn::change_revision_id>("changeRevisionId", kBoxedF64),
    optional_field<&ImageRunIn::hlink_href>("hlinkHref", kBoxedString),
    optional_field<&ImageRunIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&ImageRunIn::pm_end>("pmEnd", kOptionalI64),
};
constexpr json::RecordDesc kImageRunInDesc{"struct ImageRunIn", kImageRunInFields};

// An entry's place is the kind number that match_run_kind gives: text 0, tab 1, up to field 4. A
// new kind goes in before unsupported, and kUnsupportedRun and the numbers from
// layout::match_run_kind have to change with it. The last entry has no record, so nothing beyond
// the tag is described for such a run.
constexpr json::VariantDesc kRunInVariants[] = {
    {"text", &kTextRunInDesc, "struct TextRunIn"},
    {"tab", &kTabRunInDesc, "struct TabRunIn"},
    {"image", &kImageRunInDesc, "struct ImageRunIn"},
    {"lineBreak", &kLineBreakRunInDesc, "struct LineBreakRunIn"},
    {"field", &kFieldRunInDesc, "struct FieldRunIn"},
    {"unsupported", nullptr, ""},
};
// Index of the last table entry, used as the fallback: {"kind": "chart"} gives 5 and reads as an
// unsupported run, so one unfamiliar kind does not fail the whole list.
constexpr std::size_t kUnsupportedRun = 5;
// Run tags are names on both roads: an integer tag is refused even from buffered content.
constexpr json::UnionDesc kRunInUnion{"kind", "internally tagged enum RunIn", kRunInVariants,
                                      json::variant_ops<RunIn>(), kUnsupportedRun, json::IndexTags::Never};
constinit const json::Codec<RunIn> kRunInJson = json::union_codec<RunIn>(kRunInUnion);
constinit const json::Codec<std::vector<RunIn>> kRunInListJson = json::list_of(kRunInJson);

// The type check comes first because the name lookup needs a text. The number 2 is refused,
// although 2 is the index of image, and the error tells what was found and that a "variant
// identifier" was expected. The text "image" gives 2, and an unfamiliar text gives 5 instead of an
// error.
json::Result<std::size_t> read_run_kind_from_value(const json::Value& tag) {
  if (!tag.is_string()) return std::unexpected(json::invalid_type(json::found_of(tag), "variant identifier"));
  return match_run_kind(tag.as_string());
}

// The lookup runs through the union description itself, so the names, the fallback and the refusal
// of integer tags come from the table the run codec uses. For the same tag the result has to agree
// with read_run_kind_from_value.
json::Result<std::size_t> read_run_kind_from_entries(const json::Content& tag) {
  return json::union_variant_of(tag, kRunInUnion, true);
}

// Forwards to the layout input's matcher so that both inputs number the kinds alike. The layout::
// prefix matters: without it the call would find this function and recurse without end.
std::size_t match_run_kind(std::string_view name) { return layout::match_run_kind(name); }

// Searches the table the codec reads by, so the two cannot drift apart. "italic" gives 1, while
// "pmStart", which belongs to the run and not to its formatting, gives 38, the field count.
std::size_t match_run_formatting_field(std::string_view key) {
  return layout::field_index(kRunFormattingInFields, key);
}

// A known key gives 0 to 31 and anything else gives 32, so the result has to be compared with the
// field count before it is used as an index.
std::size_t match_image_run_field(std::string_view key) { return layout::field_index(kImageRunInFields, key); }

std::size_t match_inline_sdt_widget_field(std::string_view key) { return display::match_inline_sdt_widget_field(key); }

}  // namespace qo::build_input
