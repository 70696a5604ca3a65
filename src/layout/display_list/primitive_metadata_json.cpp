/*
 * Maps the metadata of a primitive to JSON keys that sit among the primitive's own. One table of
 * 57 rows is the source, and three shorter tables are derived from it at compile time for
 * primitives that own the opacity key, the decorative key or both. Each table becomes a codec for
 * boxed metadata, and all four share the same functions, which find their table through the
 * codec's detail pointer. The full table also backs a codec for the plain record, used by the two
 * public functions at the end.
 */
#include <algorithm>
#include <array>
#include <cstddef>

#include "common/json/emit.h"
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display {

namespace {

using M = PrimitiveMetadata;

// The larger members, and those few primitives carry, are boxed: a primitive pays a pointer
// for each one it does not hold.
constinit const auto kBoxedCell = json::boxed_optional_of(kTableCellRefJson);
constinit const auto kBoxedField = json::boxed_optional_of(kFieldMetadataJson);
constinit const auto kBoxedNoteRef = json::boxed_optional_of(kNoteRefJson);
constinit const auto kBoxedRevision = json::boxed_optional_of(kRevisionJson);
constinit const auto kOptionalRevisionKind = json::optional_of(kRevisionKindJson);
constinit const auto kBoxedStructural = json::boxed_optional_of(kStructuralRevisionJson);
constinit const auto kBoxedSdt = json::boxed_optional_of(kSdtAttrsJson);
// A plain list, unlike the boxed ones: the member is a bare vector, so an empty path and a missing
// one are the same once read.
constinit const auto kSdtList = json::list_of(kSdtAttrsJson);
constinit const auto kBoxedWidget = json::boxed_optional_of(kInlineSdtWidgetJson);
constinit const auto kBoxedChart = json::boxed_optional_of(kChartA11yJson);
constinit const auto kBoxedComment = json::boxed_optional_of(kCommentMetadataJson);
constinit const auto kBoxedClipGroup = json::boxed_optional_of(kClipGroupJson);
constinit const auto kBoxedLeader = json::boxed_optional_of(kLeaderGlyphJson);
constinit const auto kBoxedHighlight = json::boxed_optional_of(kHighlightSliceJson);
constinit const auto kOptionalStyle = json::optional_of(kBorderLineStyleJson);
constinit const auto kBoxedFrame = json::boxed_optional_of(kContentFrameJson);
constinit const auto kBoxedTable = json::boxed_optional_of(kTableMetadataJson);
// Boxed around the list, so that an empty list of comment ids stays distinct from no list at all.
constinit const auto kBoxedStringList = json::boxed_optional_of(kStringList);
constinit const auto kValueList = json::list_of(json::kAnyValue);

// Rows follow the order of the struct's members. None is required, so an object with no metadata
// keys still gives a valid record. The key strings matter beyond this table: "opacity" and
// "decorative" are looked up by name below.
constexpr json::FieldDesc kFields[] = {
    optional_field<&M::doc_start>("docStart", kOptionalI64),
    optional_field<&M::doc_end>("docEnd", kOptionalI64),
    optional_field<&M::block_id>("blockId", kOptionalNumber),
    optional_field<&M::block_key>("blockKey", kBoxedString),
    optional_field<&M::fragment_doc_start>("fragmentDocStart", kOptionalI64),
    optional_field<&M::fragment_doc_end>("fragmentDocEnd", kOptionalI64),
    optional_field<&M::para_id>("paraId", kBoxedString),
    optional_field<&M::from_line>("fromLine", kOptionalU64),
    optional_field<&M::to_line>("toLine", kOptionalU64),
    optional_field<&M::line_index>("lineIndex", kOptionalU64),
    optional_field<&M::cell>("cell", kBoxedCell),
    optional_field<&M::comment_ids>("commentIds", kBoxedStringList),
    optional_field<&M::field>("field", kBoxedField),
    optional_field<&M::note_ref>("noteRef", kBoxedNoteRef),
    optional_field<&M::revision>("revision", kBoxedRevision),
    optional_field<&M::list_marker>("listMarker", kOptionalBool),
    optional_field<&M::list_marker_revision>("listMarkerRevision", kOptionalRevisionKind),
    optional_field<&M::structural_revision>("structuralRevision", kBoxedStructural),
    optional_field<&M::href>("href", kBoxedString),
    optional_field<&M::tooltip>("tooltip", kBoxedString),
    optional_field<&M::link_title>("linkTitle", kBoxedString),
    optional_field<&M::link_target>("linkTarget", kBoxedString),
    optional_field<&M::link_history>("linkHistory", kOptionalBool),
    optional_field<&M::link_doc_location>("linkDocLocation", kBoxedString),
    optional_field<&M::sdt>("sdt", kBoxedSdt),
    list_field<&M::sdt_path>("sdtPath", kSdtList),
    optional_field<&M::inline_sdt_widget>("inlineSdtWidget", kBoxedWidget),
    optional_field<&M::chart>("chart", kBoxedChart),
    optional_field<&M::logical_order>("logicalOrder", kOptionalU64),
    optional_field<&M::bidi_level>("bidiLevel", kOptionalU8),
    optional_field<&M::lang>("lang", kBoxedString),
    optional_field<&M::decorative>("decorative", kOptionalBool),
    optional_field<&M::aria_label>("ariaLabel", kBoxedString),
    optional_field<&M::aria_description>("ariaDescription", kBoxedString),
    optional_field<&M::hidden_object>("hiddenObject", kOptionalBool),
    optional_field<&M::group_id>("groupId", kBoxedString),
    optional_field<&M::comment>("comment", kBoxedComment),
    optional_field<&M::clip_group>("clipGroup", kBoxedClipGroup),
    optional_field<&M::leader_glyphs>("leaderGlyphs", kBoxedLeader),
    optional_field<&M::highlight_slice>("highlightSlice", kBoxedHighlight),
    optional_field<&M::style>("style", kOptionalStyle),
    optional_field<&M::opacity>("opacity", kOptionalNumber),
    optional_field<&M::flip_h>("flipH", kOptionalBool),
    optional_field<&M::flip_v>("flipV", kOptionalBool),
    optional_field<&M::shape_type>("shapeType", kBoxedString),
    optional_field<&M::content_frame>("contentFrame", kBoxedFrame),
    list_field<&M::effects>("effects", kValueList),
    optional_field<&M::border>("border", kBoxedValue),
    optional_field<&M::fill_paint>("fillPaint", kBoxedValue),
    optional_field<&M::stroke_paint>("strokePaint", kBoxedValue),
    optional_field<&M::effect_extent>("effectExtent", kBoxedValue),
    optional_field<&M::drawing_scene>("drawingScene", kBoxedValue),
    optional_field<&M::text_body_properties>("textBodyProperties", kBoxedValue),
    optional_field<&M::fallback_font>("fallbackFont", kBoxedString),
    optional_field<&M::modern_effects>("modernEffects", kBoxedValue),
    optional_field<&M::table>("table", kBoxedTable),
    optional_field<&M::inline_shape_atom>("inlineShapeAtom", kOptionalBool),
};
// Catches a row added or dropped by accident. A new member of the struct needs its own row here
// and a higher count; the check does not look at the struct itself.
static_assert(std::size(kFields) == 57);

// The table less the key a primitive kind owns: the kind reads it, and writes it for both.
template <std::size_t N>
constexpr std::array<json::FieldDesc, N - 1> without(const json::FieldDesc (&fields)[N], std::string_view key) {
  // One slot fewer than the input, so the key must occur exactly once. With no match, the last row
  // would be written past the end, which stops the build because the results are constexpr.
  std::array<json::FieldDesc, N - 1> out{};
  std::size_t at = 0;
  // Rows after the match move up by one and keep their order: without "opacity" at index 41,
  // "flipH" goes from 42 to 41.
  for (const json::FieldDesc& f : fields)
    if (f.key != key) out[at++] = f;
  return out;
}
// The same for a table that has already been shortened, which is a std::array and not a built-in
// one, so that removals can be chained.
template <std::size_t N>
constexpr std::array<json::FieldDesc, N - 1> without(const std::array<json::FieldDesc, N>& fields,
                                                     std::string_view key) {
  std::array<json::FieldDesc, N - 1> out{};
  std::size_t at = 0;
  for (const json::FieldDesc& f : fields)
    if (f.key != key) out[at++] = f;
  return out;
}

// Of the 57 rows, 56 remain in each of the first two tables and 55 in the third, which starts from
// the first.
constexpr auto kWithoutOpacity = without(kFields, "opacity");
constexpr auto kWithoutDecorative = without(kFields, "decorative");
constexpr auto kWithoutBoth = without(kWithoutOpacity, "decorative");

// One name for all four records, so that an error reads the same whichever table was in use.
constexpr std::string_view kExpecting = "struct PrimitiveMetadata";
constexpr json::RecordDesc kRecord{kExpecting, kFields, false, true};
constexpr json::RecordDesc kRecordWithoutOpacity{kExpecting, kWithoutOpacity, false, true};
constexpr json::RecordDesc kRecordWithoutDecorative{kExpecting, kWithoutDecorative, false, true};
constexpr json::RecordDesc kRecordWithoutBoth{kExpecting, kWithoutBoth, false, true};

// Valid only for codecs whose detail is a RecordDesc, as boxed_codec sets it; the cast is not
// checked.
const json::RecordDesc& record_of(const json::TypeCodec& self) {
  return *static_cast<const json::RecordDesc*>(self.detail);
}

// The boxed metadata of a primitive: read into a record on the stack and kept on the heap only
// when some key gave it a value.
json::Status read_boxed(const json::TypeCodec& self, json::Input& in, void* dst) {
  // The default record to compare against, built once and shared by all calls.
  static const PrimitiveMetadata kEmpty{};
  PrimitiveMetadata read;
  // A failed read returns before the box is touched, so the destination keeps what it held.
  if (auto s = json::read_record(in, record_of(self), &read); !s) return s;
  auto& box = *static_cast<Metadata*>(dst);
  // Compares values, not the keys seen. An object whose only metadata key is an empty "sdtPath"
  // equals the default and leaves the box empty, while an empty "commentIds" is a present value
  // and is kept. The reset also clears metadata the destination held before.
  if (read == kEmpty)
    box.reset();
  else
    box = Metadata(std::move(read));
  return json::ok();
}
// The table's members belong to PrimitiveMetadata and not to the box around it, so this and the
// next three functions pass on the address of the record inside.
void write_boxed(const json::TypeCodec& self, json::Emitter& out, const void* src) {
  json::write_record(out, record_of(self), &static_cast<const Metadata*>(src)->get());
}
json::Value boxed_to_value(const json::TypeCodec& self, const void* src) {
  return json::record_to_value(record_of(self), &static_cast<const Metadata*>(src)->get());
}
// Writes the members without an object of their own, which is what flattening into the primitive's
// object needs. The library function takes the codec here, not the record description.
void write_boxed_members(const json::TypeCodec& self, json::Emitter& out, const void* src) {
  json::write_record_members(self, out, &static_cast<const Metadata*>(src)->get());
}
void boxed_members_to_value(const json::TypeCodec& self, const void* src, json::Object& out) {
  json::record_members_to_value(self, &static_cast<const Metadata*>(src)->get(), out);
}

// Keeps the address of the record, not a copy, so the argument must have static storage, as the
// four constants above do.
constexpr json::Codec<Metadata> boxed_codec(const json::RecordDesc& record) {
  return {json::TypeCodec{kExpecting, &read_boxed, &write_boxed, &boxed_to_value, nullptr,
                          &write_boxed_members, &boxed_members_to_value, &record}};
}

}  // namespace

// For a record held directly, without a box.
constinit const json::Codec<PrimitiveMetadata> kPrimitiveMetadataJson =
    json::record_codec<PrimitiveMetadata>(kRecord);
constinit const json::Codec<Metadata> kMetadataJson = boxed_codec(kRecord);
// A primitive must flatten the codec that matches the shared keys in its own table. With the full
// one, an image's opacity would be claimed by two rows.
constinit const json::Codec<Metadata> kMetadataOwnOpacityJson = boxed_codec(kRecordWithoutOpacity);
constinit const json::Codec<Metadata> kMetadataOwnDecorativeJson = boxed_codec(kRecordWithoutDecorative);
constinit const json::Codec<Metadata> kMetadataOwnBothJson = boxed_codec(kRecordWithoutBoth);

// Uses the full table, so opacity and decorative are read into the metadata here, whatever kind
// the entries came from.
json::Result<PrimitiveMetadata> read_primitive_metadata(const json::Content& entries) {
  return json::read_content(entries, kPrimitiveMetadataJson);
}

// Adds members only: the caller must have an object open in the emitter and close it afterwards.
// Opacity and decorative are included, so a caller that writes either key itself would repeat it.
void write_primitive_metadata(json::Emitter& out, const PrimitiveMetadata& metadata) {
  json::write_record_members(kPrimitiveMetadataJson, out, &metadata);
}

}  // namespace qo::display
