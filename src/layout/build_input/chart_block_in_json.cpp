/*
 * Maps the camelCase keys of chart JSON to the members of the chart records. Each record gets a
 * field table, a record description over that table and, except for the outermost one, a codec;
 * list, optional and boxed forms are then derived from that codec. The tables run from the
 * innermost record outwards, since a table names the codecs of the records it holds and those must
 * be declared first. The chain ends in kChartBlockInDesc, which the block union uses for its
 * "chart" kind. The match functions at the end look keys up in the same tables.
 */
#include "layout/build_input/chart_block_in_json.h"

#include "common/json/codec_impl.h"
#include "common/owned_box.h"
#include "layout/build_input/sdt_group_in_json.h"
#include "layout/display_list/codec_fields.h"
#include "layout/input/field_index.h"

namespace qo::build_input {

using display::defaulted_field;
using display::kOptionalBool;
using display::kOptionalF64;
using display::kOptionalI64;
using display::kOptionalString;
using display::kOptionalValue;
using display::kBoxedString;
using display::optional_field;
using display::required_field;

// Shared by the number lists of a series: values, x values and bubble sizes. This list and the
// text list below have no extern declaration, so as const objects they stay local to this file.
constinit const json::Codec<std::vector<double>> kChartNumberListJson = json::list_of(json::kF64);
constinit const json::Codec<std::vector<std::string>> kChartTextListJson = json::list_of(json::kString);

// With optional_field, a missing key and an explicit null both leave the member without a value.
// The member pointer is a template argument, so each key is bound to its member at compile time.
// The order of the rows is visible outside through match_chart_text_field.
constexpr json::FieldDesc kChartTextInFields[] = {
    optional_field<&ChartTextIn::font>("font", kOptionalString),
    optional_field<&ChartTextIn::size_pt>("sizePt", kOptionalF64),
    optional_field<&ChartTextIn::bold>("bold", kOptionalBool),
    optional_field<&ChartTextIn::italic>("italic", kOptionalBool),
    optional_field<&ChartTextIn::color>("color", kOptionalString),
    optional_field<&ChartTextIn::spacing_pt>("spacingPt", kOptionalF64),
};
constexpr json::RecordDesc kChartTextInDesc{"struct ChartTextIn", kChartTextInFields};
constinit const json::Codec<ChartTextIn> kChartTextInJson = json::record_codec<ChartTextIn>(kChartTextInDesc);
// Two wrappers of the same codec, chosen by how the holder stores the style: data labels and
// legends keep it inline in a std::optional, while axes and the chart itself keep it in an
// OwnedBox. The codec in a field row has to fit the member's type, so changing a member from one
// form to the other means changing its row too.
constinit const json::Codec<std::optional<ChartTextIn>> kOptionalChartTextInJson = json::optional_of(kChartTextInJson);
constinit const json::Codec<OwnedBox<ChartTextIn>> kBoxedChartTextInJson = json::boxed_optional_of(kChartTextInJson);

// `none` is a defaulted field with the plain bool codec, so a record without that key keeps the
// member's initial false. The other two stay without a value when left out: {"color":"red"} gives
// none = false, a colour and no width.
constexpr json::FieldDesc kChartLineInFields[] = {
    defaulted_field<&ChartLineIn::none>("none", json::kBool),
    optional_field<&ChartLineIn::color>("color", kOptionalString),
    optional_field<&ChartLineIn::width_emu>("widthEmu", kOptionalF64),
};
constexpr json::RecordDesc kChartLineInDesc{"struct ChartLineIn", kChartLineInFields};
constinit const json::Codec<ChartLineIn> kChartLineInJson = json::record_codec<ChartLineIn>(kChartLineInDesc);
constinit const json::Codec<std::optional<ChartLineIn>> kOptionalChartLineInJson = json::optional_of(kChartLineInJson);

// The key "delete" is a C++ keyword and cannot name a member, hence delete_labels. This is the
// only row here whose key is not simply the member name in camelCase.
constexpr json::FieldDesc kChartDataLabelsInFields[] = {
    optional_field<&ChartDataLabelsIn::delete_labels>("delete", kOptionalBool),
    optional_field<&ChartDataLabelsIn::show_value>("showValue", kOptionalBool),
    optional_field<&ChartDataLabelsIn::show_category_name>("showCategoryName", kOptionalBool),
    optional_field<&ChartDataLabelsIn::show_series_name>("showSeriesName", kOptionalBool),
    optional_field<&ChartDataLabelsIn::show_percent>("showPercent", kOptionalBool),
    optional_field<&ChartDataLabelsIn::show_legend_key>("showLegendKey", kOptionalBool),
    optional_field<&ChartDataLabelsIn::show_bubble_size>("showBubbleSize", kOptionalBool),
    optional_field<&ChartDataLabelsIn::separator>("separator", kOptionalString),
    optional_field<&ChartDataLabelsIn::position>("position", kOptionalString),
    optional_field<&ChartDataLabelsIn::number_format>("numberFormat", kOptionalString),
    optional_field<&ChartDataLabelsIn::text>("text", kOptionalChartTextInJson),
};
constexpr json::RecordDesc kChartDataLabelsInDesc{"struct ChartDataLabelsIn", kChartDataLabelsInFields};
constinit const json::Codec<ChartDataLabelsIn> kChartDataLabelsInJson =
    json::record_codec<ChartDataLabelsIn>(kChartDataLabelsInDesc);
// Used by both series and plot groups, so a change to the label record reaches both levels.
constinit const json::Codec<std::optional<ChartDataLabelsIn>> kOptionalChartDataLabelsInJson =
    json::optional_of(kChartDataLabelsInJson);

// Point indexes go through the size codec, whereas the document positions of a chart block use the
// signed 64-bit one.
constinit const json::Codec<std::optional<std::size_t>> kOptionalPointIndexJson = json::optional_of(json::kUsize);

// Each field is optional, so an empty object is a valid point; with no index it then stands for
// the whole series. The marker is kept as a JSON value and its shape is not examined here.
constexpr json::FieldDesc kChartPointInFields[] = {
    optional_field<&ChartPointIn::index>("index", kOptionalPointIndexJson),
    optional_field<&ChartPointIn::value>("value", kOptionalF64),
    optional_field<&ChartPointIn::color>("color", kOptionalString),
    optional_field<&ChartPointIn::marker>("marker", kOptionalValue),
    optional_field<&ChartPointIn::label>("label", kOptionalString),
    optional_field<&ChartPointIn::explosion>("explosion", kOptionalF64),
};
constexpr json::RecordDesc kChartPointInDesc{"struct ChartPointIn", kChartPointInFields};
constinit const json::Codec<ChartPointIn> kChartPointInJson = json::record_codec<ChartPointIn>(kChartPointInDesc);
constinit const json::Codec<std::vector<ChartPointIn>> kChartPointInListJson = json::list_of(kChartPointInJson);

// Lists are defaulted rather than optional, so a key left out gives an empty vector and the
// drawing cannot tell that from an empty array. For example {"name":"A","values":[1,2]} gives two
// values, no categories, no points and smooth = false.
constexpr json::FieldDesc kChartSeriesInFields[] = {
    optional_field<&ChartSeriesIn::name>("name", kOptionalString),
    defaulted_field<&ChartSeriesIn::categories>("categories", kChartTextListJson),
    defaulted_field<&ChartSeriesIn::values>("values", kChartNumberListJson),
    optional_field<&ChartSeriesIn::color>("color", kOptionalString),
    defaulted_field<&ChartSeriesIn::points>("points", kChartPointInListJson),
    optional_field<&ChartSeriesIn::grouping>("grouping", kOptionalString),
    optional_field<&ChartSeriesIn::marker>("marker", kOptionalValue),
    defaulted_field<&ChartSeriesIn::x_values>("xValues", kChartNumberListJson),
    defaulted_field<&ChartSeriesIn::bubble_sizes>("bubbleSizes", kChartNumberListJson),
    defaulted_field<&ChartSeriesIn::smooth>("smooth", json::kBool),
    optional_field<&ChartSeriesIn::data_labels>("dataLabels", kOptionalChartDataLabelsInJson),
};
constexpr json::RecordDesc kChartSeriesInDesc{"struct ChartSeriesIn", kChartSeriesInFields};
constinit const json::Codec<ChartSeriesIn> kChartSeriesInJson = json::record_codec<ChartSeriesIn>(kChartSeriesInDesc);
// Serves both places where series can appear: directly in the chart and inside a plot group.
constinit const json::Codec<std::vector<ChartSeriesIn>> kChartSeriesInListJson = json::list_of(kChartSeriesInJson);

// The four defaulted bools and lists aside, a setting left out stays without a value, so a gap
// width of 0 differs from one not given. "marker" takes the bool codec here but a free JSON value
// in the series table above; the two rows are not interchangeable despite the shared key.
constexpr json::FieldDesc kChartPlotGroupInFields[] = {
    optional_field<&ChartPlotGroupIn::chart_type>("chartType", kOptionalString),
    optional_field<&ChartPlotGroupIn::grouping>("grouping", kOptionalString),
    defaulted_field<&ChartPlotGroupIn::series>("series", kChartSeriesInListJson),
    optional_field<&ChartPlotGroupIn::overlap>("overlap", kOptionalF64),
    optional_field<&ChartPlotGroupIn::gap_width>("gapWidth", kOptionalF64),
    optional_field<&ChartPlotGroupIn::hole_size>("holeSize", kOptionalF64),
    optional_field<&ChartPlotGroupIn::first_slice_angle>("firstSliceAngle", kOptionalF64),
    defaulted_field<&ChartPlotGroupIn::vary_colors>("varyColors", json::kBool),
    optional_field<&ChartPlotGroupIn::scatter_style>("scatterStyle", kOptionalString),
    optional_field<&ChartPlotGroupIn::radar_style>("radarStyle", kOptionalString),
    optional_field<&ChartPlotGroupIn::bubble_scale>("bubbleScale", kOptionalF64),
    optional_field<&ChartPlotGroupIn::size_represents>("sizeRepresents", kOptionalString),
    optional_field<&ChartPlotGroupIn::wireframe>("wireframe", kOptionalBool),
    defaulted_field<&ChartPlotGroupIn::hi_low_lines>("hiLowLines", json::kBool),
    defaulted_field<&ChartPlotGroupIn::up_down_bars>("upDownBars", json::kBool),
    optional_field<&ChartPlotGroupIn::marker>("marker", kOptionalBool),
    defaulted_field<&ChartPlotGroupIn::axis_ids>("axisIds", kChartTextListJson),
    optional_field<&ChartPlotGroupIn::data_labels>("dataLabels", kOptionalChartDataLabelsInJson),
};
constexpr json::RecordDesc kChartPlotGroupInDesc{"struct ChartPlotGroupIn", kChartPlotGroupInFields};
constinit const json::Codec<ChartPlotGroupIn> kChartPlotGroupInJson =
    json::record_codec<ChartPlotGroupIn>(kChartPlotGroupInDesc);
constinit const json::Codec<std::vector<ChartPlotGroupIn>> kChartPlotGroupInListJson =
    json::list_of(kChartPlotGroupInJson);

// "majorGridlines" is the switch and "majorGridlineLine" the style, and the minor pair works the
// same way; the keys are easily confused. The limits and units are plain optional numbers with no
// check between them, so a minimum above the maximum is stored as it came.
constexpr json::FieldDesc kChartAxisInFields[] = {
    optional_field<&ChartAxisIn::id>("id", kOptionalString),
    optional_field<&ChartAxisIn::min>("min", kOptionalF64),
    optional_field<&ChartAxisIn::max>("max", kOptionalF64),
    optional_field<&ChartAxisIn::axis_type>("axisType", kOptionalString),
    optional_field<&ChartAxisIn::logarithmic_base>("logarithmicBase", kOptionalF64),
    defaulted_field<&ChartAxisIn::reversed>("reversed", json::kBool),
    optional_field<&ChartAxisIn::major_unit>("majorUnit", kOptionalF64),
    optional_field<&ChartAxisIn::minor_unit>("minorUnit", kOptionalF64),
    optional_field<&ChartAxisIn::major_tick_mark>("majorTickMark", kOptionalString),
    optional_field<&ChartAxisIn::minor_tick_mark>("minorTickMark", kOptionalString),
    defaulted_field<&ChartAxisIn::major_gridlines>("majorGridlines", json::kBool),
    defaulted_field<&ChartAxisIn::minor_gridlines>("minorGridlines", json::kBool),
    optional_field<&ChartAxisIn::cross_between>("crossBetween", kOptionalString),
    optional_field<&ChartAxisIn::number_format>("numberFormat", kOptionalString),
    optional_field<&ChartAxisIn::position>("position", kOptionalString),
    optional_field<&ChartAxisIn::title>("title", kOptionalString),
    defaulted_field<&ChartAxisIn::hidden>("hidden", json::kBool),
    optional_field<&ChartAxisIn::text>("text", kBoxedChartTextInJson),
    optional_field<&ChartAxisIn::major_gridline_line>("majorGridlineLine", kOptionalChartLineInJson),
    optional_field<&ChartAxisIn::minor_gridline_line>("minorGridlineLine", kOptionalChartLineInJson),
};
constexpr json::RecordDesc kChartAxisInDesc{"struct ChartAxisIn", kChartAxisInFields};
constinit const json::Codec<ChartAxisIn> kChartAxisInJson = json::record_codec<ChartAxisIn>(kChartAxisInDesc);
// The same axis codec is wrapped twice: the optional form fills the single value axis of
// ChartAxesIn, and the list form fills the axis list of the chart. A field added to the axis table
// is therefore read in both.
constinit const json::Codec<std::optional<ChartAxisIn>> kOptionalChartAxisInJson = json::optional_of(kChartAxisInJson);
constinit const json::Codec<std::vector<ChartAxisIn>> kChartAxisInListJson = json::list_of(kChartAxisInJson);

// Only the value axis has a row, so "value" is the one key this record knows.
constexpr json::FieldDesc kChartAxesInFields[] = {
    optional_field<&ChartAxesIn::value>("value", kOptionalChartAxisInJson),
};
constexpr json::RecordDesc kChartAxesInDesc{"struct ChartAxesIn", kChartAxesInFields};
constinit const json::Codec<ChartAxesIn> kChartAxesInJson = json::record_codec<ChartAxesIn>(kChartAxesInDesc);
constinit const json::Codec<OwnedBox<ChartAxesIn>> kBoxedChartAxesInJson = json::boxed_optional_of(kChartAxesInJson);

// "visible" keeps three states while "overlay" has two: an empty object gives a legend with no
// stated visibility and overlay = false. That differs from no legend at all, where the box in
// ChartIn stays empty.
constexpr json::FieldDesc kChartLegendInFields[] = {
    optional_field<&ChartLegendIn::position>("position", kOptionalString),
    optional_field<&ChartLegendIn::visible>("visible", kOptionalBool),
    defaulted_field<&ChartLegendIn::overlay>("overlay", json::kBool),
    optional_field<&ChartLegendIn::text>("text", kOptionalChartTextInJson),
};
constexpr json::RecordDesc kChartLegendInDesc{"struct ChartLegendIn", kChartLegendInFields};
constinit const json::Codec<ChartLegendIn> kChartLegendInJson = json::record_codec<ChartLegendIn>(kChartLegendInDesc);
constinit const json::Codec<OwnedBox<ChartLegendIn>> kBoxedChartLegendInJson = json::boxed_optional_of(kChartLegendInJson);

// No key is required here. Given {"chartType":"bar","title":null}, the type is "bar", the title
// box is empty, and series, plot groups and axis list are empty vectors. "chartType" is defaulted
// to an empty string, unlike the optional key of the same name in a plot group, so code using it
// has to allow for empty text.
constexpr json::FieldDesc kChartInFields[] = {
    defaulted_field<&ChartIn::chart_type>("chartType", json::kString),
    optional_field<&ChartIn::title>("title", kBoxedString),
    defaulted_field<&ChartIn::series>("series", kChartSeriesInListJson),
    optional_field<&ChartIn::legend>("legend", kBoxedChartLegendInJson),
    optional_field<&ChartIn::axes>("axes", kBoxedChartAxesInJson),
    optional_field<&ChartIn::description>("description", kBoxedString),
    optional_field<&ChartIn::decorative>("decorative", kOptionalBool),
    defaulted_field<&ChartIn::plot_groups>("plotGroups", kChartPlotGroupInListJson),
    defaulted_field<&ChartIn::axis_list>("axisList", kChartAxisInListJson),
    optional_field<&ChartIn::text>("text", kBoxedChartTextInJson),
    optional_field<&ChartIn::title_text>("titleText", kBoxedChartTextInJson),
};
constexpr json::RecordDesc kChartInDesc{"struct ChartIn", kChartInFields};
constinit const json::Codec<ChartIn> kChartInJson = json::record_codec<ChartIn>(kChartInDesc);

// "id" is the only required key in all the chart tables, and it may be any JSON value. An object
// holding just an id is enough: the chart is then a default ChartIn, width and height are 0 and
// the four positions have no value, which differs from position 0.
constexpr json::FieldDesc kChartBlockInFields[] = {
    defaulted_field<&ChartBlockIn::sdt_groups>("sdtGroups", kSdtGroupInListJson),
    required_field<&ChartBlockIn::id>("id", json::kAnyValue),
    defaulted_field<&ChartBlockIn::chart>("chart", kChartInJson),
    defaulted_field<&ChartBlockIn::width>("width", json::kF64),
    defaulted_field<&ChartBlockIn::height>("height", json::kF64),
    optional_field<&ChartBlockIn::doc_start>("docStart", kOptionalI64),
    optional_field<&ChartBlockIn::doc_end>("docEnd", kOptionalI64),
    optional_field<&ChartBlockIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&ChartBlockIn::pm_end>("pmEnd", kOptionalI64),
};
// The extern declaration in the header gives this constexpr object external linkage. Without it
// the name would be local to this file and the reference from the block union's table would not
// link. It needs no codec of its own, because the union works from the description.
constexpr json::RecordDesc kChartBlockInDesc{"struct ChartBlockIn", kChartBlockInFields};

// The result is a row number in the table above, so reordering rows changes what callers get.
// "sizePt" gives 1, and an unknown key gives 6, the number of rows; that value must not be used to
// index the table.
std::size_t match_chart_text_field(std::string_view key) { return layout::field_index(kChartTextInFields, key); }
std::size_t match_chart_line_field(std::string_view key) { return layout::field_index(kChartLineInFields, key); }
// "delete" gives 0 and "text" gives 10; an unknown key gives 11.
std::size_t match_chart_data_labels_field(std::string_view key) {
  return layout::field_index(kChartDataLabelsInFields, key);
}
// "id" gives 0 and "minorGridlineLine" gives 19, so 20 means unknown. Adding a row moves that
// limit, and callers comparing with a fixed number have to follow.
std::size_t match_chart_axis_field(std::string_view key) { return layout::field_index(kChartAxisInFields, key); }
// With a single row, 0 means "value" and 1 means any other key.
std::size_t match_chart_axes_field(std::string_view key) { return layout::field_index(kChartAxesInFields, key); }

}  // namespace qo::build_input
