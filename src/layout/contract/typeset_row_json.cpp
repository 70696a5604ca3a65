/*
 * Describes measured paragraphs to the JSON library and writes them as text or as value trees. The
 * small per-run, per-cluster, per-slice and per-segment records come first and are wrapped as
 * boxed lists. The row table takes these lists in, and a paragraph extent holds a list of rows
 * with a total height. The two functions at the end run everything through the extent codec, so a
 * change to any table shows in both forms.
 */
#include "layout/contract/typeset_row_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/value.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

// All five entries are optional, matching the std::optional members of the struct, so an advance
// can carry just the parts that were measured.
constexpr json::FieldDesc kRunAdvanceFields[] = {
    optional_field<&TypesetRunAdvance::run_index>("runIndex", kOptionalU64),
    optional_field<&TypesetRunAdvance::start_char>("startChar", kOptionalU64),
    optional_field<&TypesetRunAdvance::end_char>("endChar", kOptionalU64),
    optional_field<&TypesetRunAdvance::advance>("advance", kOptionalF64),
    optional_field<&TypesetRunAdvance::logical_order>("logicalOrder", kOptionalU64),
};
constexpr json::RecordDesc kRunAdvanceRecord{"struct TypesetRunAdvance", kRunAdvanceFields};
constexpr auto kRunAdvanceCodec = json::record_codec<TypesetRunAdvance>(kRunAdvanceRecord);
constexpr auto kRunAdvanceListPlain = json::list_of(kRunAdvanceCodec);
// The steps are record, codec, list, boxed optional. The last one is boxed because TypesetRow
// keeps these lists in an OwnedBox and not in a std::optional; the cluster, slice and segment
// lists below follow the same steps.
constexpr auto kBoxedRunAdvanceList = json::boxed_optional_of(kRunAdvanceListPlain);

// Has the members of a run advance plus xOffset and bidiLevel. The level is a std::uint8_t in the
// struct, hence the 8-bit codec.
constexpr json::FieldDesc kClusterFields[] = {
    optional_field<&TypesetClusterAdvance::run_index>("runIndex", kOptionalU64),
    optional_field<&TypesetClusterAdvance::start_char>("startChar", kOptionalU64),
    optional_field<&TypesetClusterAdvance::end_char>("endChar", kOptionalU64),
    optional_field<&TypesetClusterAdvance::advance>("advance", kOptionalF64),
    optional_field<&TypesetClusterAdvance::x_offset>("xOffset", kOptionalF64),
    optional_field<&TypesetClusterAdvance::bidi_level>("bidiLevel", kOptionalU8),
    optional_field<&TypesetClusterAdvance::logical_order>("logicalOrder", kOptionalU64),
};
constexpr json::RecordDesc kClusterRecord{"struct TypesetClusterAdvance", kClusterFields};
constexpr auto kClusterCodec = json::record_codec<TypesetClusterAdvance>(kClusterRecord);
constexpr auto kClusterListPlain = json::list_of(kClusterCodec);
constexpr auto kBoxedClusterList = json::boxed_optional_of(kClusterListPlain);

// Carries both visualOrder and logicalOrder, as a slice's place on the line can differ from its
// place in the text when directions mix. Unlike a cluster, it has no xOffset.
constexpr json::FieldDesc kBidiSliceFields[] = {
    optional_field<&TypesetBidiSlice::run_index>("runIndex", kOptionalU64),
    optional_field<&TypesetBidiSlice::start_char>("startChar", kOptionalU64),
    optional_field<&TypesetBidiSlice::end_char>("endChar", kOptionalU64),
    optional_field<&TypesetBidiSlice::advance>("advance", kOptionalF64),
    optional_field<&TypesetBidiSlice::bidi_level>("bidiLevel", kOptionalU8),
    optional_field<&TypesetBidiSlice::visual_order>("visualOrder", kOptionalU64),
    optional_field<&TypesetBidiSlice::logical_order>("logicalOrder", kOptionalU64),
};
constexpr json::RecordDesc kBidiSliceRecord{"struct TypesetBidiSlice", kBidiSliceFields};
constexpr auto kBidiSliceCodec = json::record_codec<TypesetBidiSlice>(kBidiSliceRecord);
constexpr auto kBidiSliceListPlain = json::list_of(kBidiSliceCodec);
constexpr auto kBoxedBidiSliceList = json::boxed_optional_of(kBidiSliceListPlain);

using Segment = TypesetRowSegment;
// All seven members are plain numbers with a default of 0, so json::field fits and a zero can't be
// told apart from a value that was never set.
constexpr json::FieldDesc kRowSegmentFields[] = {
    json::field<&Segment::head_run>("headRun", json::kU64),
    json::field<&Segment::head_char>("headChar", json::kU64),
    json::field<&Segment::tail_run>("tailRun", json::kU64),
    json::field<&Segment::tail_char>("tailChar", json::kU64),
    json::field<&Segment::left_offset>("leftOffset", json::kF64),
    json::field<&Segment::available_width>("availableWidth", json::kF64),
    json::field<&Segment::width>("width", json::kF64),
};
constexpr json::RecordDesc kSegmentRecord{"struct TypesetRowSegment", kRowSegmentFields};
constexpr auto kSegmentCodec = json::record_codec<Segment>(kSegmentRecord);
constexpr auto kSegmentListPlain = json::list_of(kSegmentCodec);
constexpr auto kBoxedSegmentList = json::boxed_optional_of(kSegmentListPlain);

// Three kinds of storage meet here, and the codec has to fit each: the first eight members are
// plain, syntheticFallback is a std::optional and uses kOptionalBool, and the last seven are
// OwnedBox members with boxed codecs. Moving a member from one kind of storage to another means
// changing its codec too.
constexpr json::FieldDesc kTypesetRowFields[] = {
    json::field<&TypesetRow::head_run>("headRun", json::kU64),
    json::field<&TypesetRow::head_char>("headChar", json::kU64),
    json::field<&TypesetRow::tail_run>("tailRun", json::kU64),
    json::field<&TypesetRow::tail_char>("tailChar", json::kU64),
    json::field<&TypesetRow::width>("width", json::kF64),
    json::field<&TypesetRow::ascent>("ascent", json::kF64),
    json::field<&TypesetRow::descent>("descent", json::kF64),
    json::field<&TypesetRow::line_height>("lineHeight", json::kF64),
    optional_field<&TypesetRow::synthetic_fallback>("syntheticFallback", kOptionalBool),
    optional_field<&TypesetRow::left_offset>("leftOffset", kBoxedF64),
    optional_field<&TypesetRow::right_offset>("rightOffset", kBoxedF64),
    optional_field<&TypesetRow::segments>("segments", kBoxedSegmentList),
    optional_field<&TypesetRow::float_skip_before>("floatSkipBefore", kBoxedF64),
    optional_field<&TypesetRow::run_advances>("runAdvances", kBoxedRunAdvanceList),
    optional_field<&TypesetRow::cluster_advances>("clusterAdvances", kBoxedClusterList),
    optional_field<&TypesetRow::bidi_slices>("bidiSlices", kBoxedBidiSliceList),
};
constexpr json::RecordDesc kTypesetRowRecord{"struct TypesetRow", kTypesetRowFields};

}  // namespace

constinit const json::Codec<TypesetRow> kTypesetRowJson = json::record_codec<TypesetRow>(kTypesetRowRecord);
// Serves as the codec of ParagraphExtent's lines below, and is declared outside the unnamed
// namespace like the single-row codec.
constinit const json::Codec<std::vector<TypesetRow>> kTypesetRowListJson = json::list_of(kTypesetRowJson);

namespace {

// totalHeight is written as stored and not summed from the lines. With two lines of height 12 and
// 14.5, it comes out as 26.5 only if whoever filled the struct put that there.
constexpr json::FieldDesc kParagraphExtentFields[] = {
    json::field<&ParagraphExtent::lines>("lines", kTypesetRowListJson),
    json::field<&ParagraphExtent::total_height>("totalHeight", json::kF64),
};

}  // namespace

constexpr json::RecordDesc kParagraphExtentRecord{"struct ParagraphExtent", kParagraphExtentFields};
constinit const json::Codec<ParagraphExtent> kParagraphExtentJson =
    json::record_codec<ParagraphExtent>(kParagraphExtentRecord);
// Handles a whole std::vector of extents. paragraph_extent_to_value can't use it, because it takes
// a span, and so it builds the array itself.
constinit const json::Codec<std::vector<ParagraphExtent>> kParagraphExtentListJson =
    json::list_of(kParagraphExtentJson);

void write_paragraph_extent(json::Emitter& out, const ParagraphExtent& extent) {
  json::write_to(out, extent, kParagraphExtentJson);
}

// Returns one array element per extent in the order given, so element i belongs to extents[i]. An
// empty span gives an empty array, not a null value.
json::Value paragraph_extent_to_value(std::span<const ParagraphExtent> extents) {
  json::Array items;
  // The final size is known, so reserving it keeps the array from moving already converted trees
  // while it grows.
  items.reserve(extents.size());
  for (const ParagraphExtent& extent : extents) items.push_back(json::write_value(extent, kParagraphExtentJson));
  return json::Value(std::move(items));
}

}  // namespace qo::layout
