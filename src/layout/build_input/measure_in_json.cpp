#include "layout/build_input/measure_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/content.h"
#include "layout/display_list/codec_fields.h"
#include "layout/input/field_index.h"

namespace qo::build_input {

using display::defaulted_field;
using display::kOptionalF64;
using display::kOptionalU64;
using display::kOptionalU8;
using display::optional_field;

constexpr json::FieldDesc kTypesetRunAdvanceInFields[] = {
    optional_field<&TypesetRunAdvanceIn::run_index>("runIndex", kOptionalU64),
    optional_field<&TypesetRunAdvanceIn::start_char>("startChar", kOptionalU64),
    optional_field<&TypesetRunAdvanceIn::end_char>("endChar", kOptionalU64),
    optional_field<&TypesetRunAdvanceIn::advance>("advance", kOptionalF64),
    optional_field<&TypesetRunAdvanceIn::logical_order>("logicalOrder", kOptionalU64),
};
constexpr json::RecordDesc kTypesetRunAdvanceInDesc{"struct TypesetRunAdvanceIn", kTypesetRunAdvanceInFields};
constinit const json::Codec<TypesetRunAdvanceIn> kTypesetRunAdvanceInJson =
    json::record_codec<TypesetRunAdvanceIn>(kTypesetRunAdvanceInDesc);

constexpr json::FieldDesc kTypesetClusterAdvanceInFields[] = {
    optional_field<&TypesetClusterAdvanceIn::run_index>("runIndex", kOptionalU64),
    optional_field<&TypesetClusterAdvanceIn::start_char>("startChar", kOptionalU64),
    optional_field<&TypesetClusterAdvanceIn::end_char>("endChar", kOptionalU64),
    optional_field<&TypesetClusterAdvanceIn::advance>("advance", kOptionalF64),
    optional_field<&TypesetClusterAdvanceIn::x_offset>("xOffset", kOptionalF64),
    optional_field<&TypesetClusterAdvanceIn::bidi_level>("bidiLevel", kOptionalU8),
    optional_field<&TypesetClusterAdvanceIn::logical_order>("logicalOrder", kOptionalU64),
};
constexpr json::RecordDesc kTypesetClusterAdvanceInDesc{"struct TypesetClusterAdvanceIn",
                                                        kTypesetClusterAdvanceInFields};
constinit const json::Codec<TypesetClusterAdvanceIn> kTypesetClusterAdvanceInJson =
    json::record_codec<TypesetClusterAdvanceIn>(kTypesetClusterAdvanceInDesc);

constexpr json::FieldDesc kTypesetBidiSliceInFields[] = {
    optional_field<&TypesetBidiSliceIn::run_index>("runIndex", kOptionalU64),
    optional_field<&TypesetBidiSliceIn::start_char>("startChar", kOptionalU64),
    optional_field<&TypesetBidiSliceIn::end_char>("endChar", kOptionalU64),
    optional_field<&TypesetBidiSliceIn::advance>("advance", kOptionalF64),
    optional_field<&TypesetBidiSliceIn::bidi_level>("bidiLevel", kOptionalU8),
    optional_field<&TypesetBidiSliceIn::visual_order>("visualOrder", kOptionalU64),
    optional_field<&TypesetBidiSliceIn::logical_order>("logicalOrder", kOptionalU64),
};
constexpr json::RecordDesc kTypesetBidiSliceInDesc{"struct TypesetBidiSliceIn", kTypesetBidiSliceInFields};
constinit const json::Codec<TypesetBidiSliceIn> kTypesetBidiSliceInJson =
    json::record_codec<TypesetBidiSliceIn>(kTypesetBidiSliceInDesc);

constinit const json::Codec<std::vector<TypesetRunAdvanceIn>> kTypesetRunAdvanceInListJson =
    json::list_of(kTypesetRunAdvanceInJson);
constinit const json::Codec<std::vector<TypesetClusterAdvanceIn>> kTypesetClusterAdvanceInListJson =
    json::list_of(kTypesetClusterAdvanceInJson);
constinit const json::Codec<std::vector<TypesetBidiSliceIn>> kTypesetBidiSliceInListJson =
    json::list_of(kTypesetBidiSliceInJson);

constexpr json::FieldDesc kLineInFields[] = {
    defaulted_field<&LineIn::head_run>("headRun", json::kU64),
    defaulted_field<&LineIn::head_char>("headChar", json::kU64),
    defaulted_field<&LineIn::tail_run>("tailRun", json::kU64),
    defaulted_field<&LineIn::tail_char>("tailChar", json::kU64),
    defaulted_field<&LineIn::width>("width", json::kF64),
    defaulted_field<&LineIn::ascent>("ascent", json::kF64),
    defaulted_field<&LineIn::line_height>("lineHeight", json::kF64),
    defaulted_field<&LineIn::synthetic_fallback>("syntheticFallback", json::kBool),
    optional_field<&LineIn::left_offset>("leftOffset", kOptionalF64),
    optional_field<&LineIn::right_offset>("rightOffset", kOptionalF64),
    optional_field<&LineIn::float_skip_before>("floatSkipBefore", kOptionalF64),
    defaulted_field<&LineIn::run_advances>("runAdvances", kTypesetRunAdvanceInListJson),
    defaulted_field<&LineIn::cluster_advances>("clusterAdvances", kTypesetClusterAdvanceInListJson),
    defaulted_field<&LineIn::bidi_slices>("bidiSlices", kTypesetBidiSliceInListJson),
};
constexpr json::RecordDesc kLineInDesc{"struct LineIn", kLineInFields};
constinit const json::Codec<LineIn> kLineInJson = json::record_codec<LineIn>(kLineInDesc);
constinit const json::Codec<std::vector<LineIn>> kLineInListJson = json::list_of(kLineInJson);

constexpr json::FieldDesc kParagraphExtentInFields[] = {
    defaulted_field<&ParagraphExtentIn::lines>("lines", kLineInListJson),
    defaulted_field<&ParagraphExtentIn::total_height>("totalHeight", json::kF64),
};
constexpr json::RecordDesc kParagraphExtentInDesc{"struct ParagraphExtentIn", kParagraphExtentInFields};
constinit const json::Codec<ParagraphExtentIn> kParagraphExtentInJson =
    json::record_codec<ParagraphExtentIn>(kParagraphExtentInDesc);
constinit const json::Codec<std::vector<ParagraphExtentIn>> kParagraphExtentInListJson =
    json::list_of(kParagraphExtentInJson);

constinit const json::Codec<std::vector<double>> kColumnWidthListJson = json::list_of(json::kF64);

constexpr json::FieldDesc kTableCellExtentInFields[] = {
    defaulted_field<&TableCellExtentIn::blocks>("blocks", kMeasureInListJson),
    defaulted_field<&TableCellExtentIn::width>("width", json::kF64),
    defaulted_field<&TableCellExtentIn::height>("height", json::kF64),
};
constexpr json::RecordDesc kTableCellExtentInDesc{"struct TableCellExtentIn", kTableCellExtentInFields};
constinit const json::Codec<TableCellExtentIn> kTableCellExtentInJson =
    json::record_codec<TableCellExtentIn>(kTableCellExtentInDesc);
constinit const json::Codec<std::vector<TableCellExtentIn>> kTableCellExtentInListJson =
    json::list_of(kTableCellExtentInJson);

constexpr json::FieldDesc kTableRowExtentInFields[] = {
    defaulted_field<&TableRowExtentIn::cells>("cells", kTableCellExtentInListJson),
    defaulted_field<&TableRowExtentIn::height>("height", json::kF64),
};
constexpr json::RecordDesc kTableRowExtentInDesc{"struct TableRowExtentIn", kTableRowExtentInFields};
constinit const json::Codec<TableRowExtentIn> kTableRowExtentInJson =
    json::record_codec<TableRowExtentIn>(kTableRowExtentInDesc);
constinit const json::Codec<std::vector<TableRowExtentIn>> kTableRowExtentInListJson =
    json::list_of(kTableRowExtentInJson);

constexpr json::FieldDesc kTableExtentInFields[] = {
    defaulted_field<&TableExtentIn::rows>("rows", kTableRowExtentInListJson),
    defaulted_field<&TableExtentIn::column_widths>("columnWidths", kColumnWidthListJson),
    defaulted_field<&TableExtentIn::total_width>("totalWidth", json::kF64),
    defaulted_field<&TableExtentIn::total_height>("totalHeight", json::kF64),
};
constexpr json::RecordDesc kTableExtentInDesc{"struct TableExtentIn", kTableExtentInFields};

constexpr json::FieldDesc kTextBoxExtentInFields[] = {
    defaulted_field<&TextBoxExtentIn::width>("width", json::kF64),
    defaulted_field<&TextBoxExtentIn::height>("height", json::kF64),
    defaulted_field<&TextBoxExtentIn::inner_measures>("innerMeasures", kParagraphExtentInListJson),
};
constexpr json::RecordDesc kTextBoxExtentInDesc{"struct TextBoxExtentIn", kTextBoxExtentInFields};

constexpr json::FieldDesc kBoxExtentInFields[] = {
    defaulted_field<&BoxExtentIn::width>("width", json::kF64),
    defaulted_field<&BoxExtentIn::height>("height", json::kF64),
};
constexpr json::RecordDesc kBoxExtentInDesc{"struct BoxExtentIn", kBoxExtentInFields};

constexpr json::FieldDesc kImageExtentInFields[] = {
    defaulted_field<&ImageExtentIn::width>("width", json::kF64),
    defaulted_field<&ImageExtentIn::height>("height", json::kF64),
};
constexpr json::RecordDesc kImageExtentInDesc{"struct ImageExtentIn", kImageExtentInFields};

constexpr json::VariantDesc kMeasureInVariants[] = {
    {"paragraph", &kParagraphExtentInDesc, "struct ParagraphExtentIn"},
    {"table", &kTableExtentInDesc, "struct TableExtentIn"},
    {"image", &kImageExtentInDesc, "struct ImageExtentIn"},
    {"textBox", &kTextBoxExtentInDesc, "struct TextBoxExtentIn"},
    {"shape", &kBoxExtentInDesc, "struct BoxExtentIn"},
    {"chart", &kBoxExtentInDesc, "struct BoxExtentIn"},
    {"unsupported", nullptr, ""},
};
constexpr std::size_t kUnsupportedMeasure = 6;
constexpr json::UnionDesc kMeasureInUnion{"kind", "internally tagged enum MeasureIn", kMeasureInVariants,
                                          json::variant_ops<MeasureIn>(), kUnsupportedMeasure,
                                          json::IndexTags::BufferedOnly};
constinit const json::Codec<MeasureIn> kMeasureInJson = json::union_codec<MeasureIn>(kMeasureInUnion);
constinit const json::Codec<std::vector<MeasureIn>> kMeasureInListJson = json::list_of(kMeasureInJson);

json::Result<MeasureIn> read_measure_in(const json::Value& value) { return json::read_value(value, kMeasureInJson); }

json::Result<std::vector<ParagraphExtentIn>> read_paragraph_extent_in(const json::Value& value) {
  return json::read_value(value, kParagraphExtentInListJson);
}

}  // namespace qo::build_input
