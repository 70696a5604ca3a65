/*
 * Converts charts between their structs and JSON using field tables built from the bottom up. Leaf
 * codecs come first, then series and axes, then axis pairs and plot groups, and last the chart
 * that holds them all. Each level's table becomes a record codec, which the next level wraps in a
 * list, an optional or a Shared holder. The functions at the end pass whole charts through the top
 * codec, so the form of a nested record is decided by its table alone.
 */
#include "model/json/drawing/chart_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/content.h"
#include "common/json/shared_codec.h"
#include "model/json/drawing/chart_parts_json.h"
#include "model/json/drawing/image_placement_json.h"
#include "model/json/drawing/image_size_json.h"

namespace qo::drawingml {
namespace {

using json::OnWrite;
using json::Presence;

// A key that may be missing or null (absent either way) and is left out when absent. `tail`
// marks a field that may also be missing at the end of the array form.
template <auto Member>
constexpr json::FieldDesc optional_field(
    std::string_view key, const json::Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec,
    bool tail = false) {
  // The codec's type is derived from the member pointer, so pairing a member with a codec for
  // another type does not compile.
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent, tail);
}

// A bool that is false when missing, refuses null and is always written.
template <auto Member>
constexpr json::FieldDesc defaulted_flag(std::string_view key) {
  // The last argument is the tail mark: an array that ends before this flag is accepted and the
  // flag stays false. Because the flag is always written, a false value still appears in the
  // output.
  return json::field<Member>(key, json::kBool, Presence::Defaulted, OnWrite::Always, true);
}

// Gives the bare tail argument a readable name in the tables. Tail fields have to form an unbroken
// run at the end of a table, since an array can only be cut short from its end.
constexpr bool kTail = true;

// These are constinit const, not constexpr. A constexpr table may refer to such an object but may
// not read its value while compiling, so the tables must take the codecs by reference or address.
constinit const json::Codec<std::optional<std::string>> kOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kChartOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kChartOptionalNumber = json::optional_of(json::kF64);
constinit const json::Codec<std::vector<std::string>> kTextList = json::list_of(json::kString);
// A missing list and an empty list are different values: the first is left out when written, the
// second is written as an empty array.
constinit const json::Codec<std::optional<std::vector<std::string>>> kOptionalTextList =
    json::optional_of(kTextList);
// Wraps the chart's own number list codec, not a plain list of doubles, so that xValues and
// bubbleSizes are treated exactly like the required values list.
constinit const json::Codec<std::optional<std::vector<double>>> kOptionalNumberList =
    json::optional_of(kChartNumberListJson);
constinit const json::Codec<std::vector<ChartPoint>> kPointList = json::list_of(kChartPointJson);
constinit const json::Codec<std::optional<std::vector<ChartPoint>>> kOptionalPoints = json::optional_of(kPointList);
constinit const json::Codec<std::optional<ChartMarker>> kOptionalMarker = json::optional_of(kChartMarkerJson);
// Shared by a series' line, an axis line and both gridline styles, so all of them have one JSON
// form.
constinit const json::Codec<std::optional<ChartLine>> kOptionalLine = json::optional_of(kChartLineJson);
constinit const json::Codec<std::optional<ChartDataLabels>> kOptionalDataLabels =
    json::optional_of(kChartDataLabelsJson);
constinit const json::Codec<std::optional<ChartTextProperties>> kChartOptionalTextProperties =
    json::optional_of(kChartTextPropertiesJson);

// Of the 18 fields, the first 14 must have a place in the array form, and the four marked as tail
// may be cut off, giving 14 to 18 elements. An absent field in the middle still needs its place,
// filled with null: a series without a name starts with null, followed by categories, values and
// color, which are required.
constexpr json::FieldDesc kSeriesFields[] = {
    optional_field<&ChartSeries::name>("name", kOptionalText),
    json::field<&ChartSeries::categories>("categories", kTextList),
    json::field<&ChartSeries::values>("values", kChartNumberListJson),
    json::field<&ChartSeries::color>("color", json::kString),
    optional_field<&ChartSeries::index>("index", kChartOptionalNumber),
    optional_field<&ChartSeries::order>("order", kChartOptionalNumber),
    optional_field<&ChartSeries::category_formula>("categoryFormula", kOptionalText),
    optional_field<&ChartSeries::value_formula>("valueFormula", kOptionalText),
    optional_field<&ChartSeries::value_format>("valueFormat", kOptionalText),
    optional_field<&ChartSeries::axis_ids>("axisIds", kOptionalTextList),
    optional_field<&ChartSeries::points>("points", kOptionalPoints),
    optional_field<&ChartSeries::grouping>("grouping", kOptionalText),
    optional_field<&ChartSeries::marker>("marker", kOptionalMarker),
    optional_field<&ChartSeries::smooth>("smooth", kChartOptionalFlag),
    optional_field<&ChartSeries::x_values>("xValues", kOptionalNumberList, kTail),
    optional_field<&ChartSeries::bubble_sizes>("bubbleSizes", kOptionalNumberList, kTail),
    optional_field<&ChartSeries::data_labels>("dataLabels", kOptionalDataLabels, kTail),
    optional_field<&ChartSeries::line>("line", kOptionalLine, kTail),
};
constexpr json::RecordDesc kSeriesDesc{"struct ChartSeries", kSeriesFields};

// An axis has 26 fields, and its array form may stop after the 20th, "hidden". The flags follow
// two rules: reversed and hidden must be given, while the two gridline flags fall back to false. A
// gridline's flag and its line style are separate fields, so neither implies the other here.
constexpr json::FieldDesc kAxisFields[] = {
    optional_field<&ChartAxis::id>("id", kOptionalText),
    optional_field<&ChartAxis::title>("title", kOptionalText),
    optional_field<&ChartAxis::min>("min", kChartOptionalNumber),
    optional_field<&ChartAxis::max>("max", kChartOptionalNumber),
    optional_field<&ChartAxis::labels>("labels", kOptionalTextList),
    json::field<&ChartAxis::axis_type>("axisType", json::kString),
    optional_field<&ChartAxis::position>("position", kOptionalText),
    optional_field<&ChartAxis::cross_axis_id>("crossAxisId", kOptionalText),
    optional_field<&ChartAxis::crosses>("crosses", kOptionalText),
    optional_field<&ChartAxis::crosses_at>("crossesAt", kChartOptionalNumber),
    optional_field<&ChartAxis::cross_between>("crossBetween", kOptionalText),
    optional_field<&ChartAxis::major_unit>("majorUnit", kChartOptionalNumber),
    optional_field<&ChartAxis::minor_unit>("minorUnit", kChartOptionalNumber),
    optional_field<&ChartAxis::logarithmic_base>("logarithmicBase", kChartOptionalNumber),
    json::field<&ChartAxis::reversed>("reversed", json::kBool),
    optional_field<&ChartAxis::number_format>("numberFormat", kOptionalText),
    optional_field<&ChartAxis::major_tick_mark>("majorTickMark", kOptionalText),
    optional_field<&ChartAxis::minor_tick_mark>("minorTickMark", kOptionalText),
    optional_field<&ChartAxis::tick_label_position>("tickLabelPosition", kOptionalText),
    json::field<&ChartAxis::hidden>("hidden", json::kBool),
    defaulted_flag<&ChartAxis::major_gridlines>("majorGridlines"),
    defaulted_flag<&ChartAxis::minor_gridlines>("minorGridlines"),
    optional_field<&ChartAxis::major_gridline_line>("majorGridlineLine", kOptionalLine, kTail),
    optional_field<&ChartAxis::minor_gridline_line>("minorGridlineLine", kOptionalLine, kTail),
    optional_field<&ChartAxis::text>("text", kChartOptionalTextProperties, kTail),
    optional_field<&ChartAxis::line>("line", kOptionalLine, kTail),
};
constexpr json::RecordDesc kAxisDesc{"struct ChartAxis", kAxisFields};

}  // namespace

// Defined between two unnamed namespaces because the header exports these codecs, while the
// wrappers around them stay private to this file.
constinit const json::Codec<ChartSeries> kChartSeriesJson = json::record_codec<ChartSeries>(kSeriesDesc);
constinit const json::Codec<ChartAxis> kChartAxisJson = json::record_codec<ChartAxis>(kAxisDesc);

namespace {

constinit const json::Codec<std::optional<ChartAxis>> kOptionalAxis = json::optional_of(kChartAxisJson);
// Used as it stands for a plot group's series and, inside a Shared wrapper, for the chart's own
// series, so a series looks the same in both places.
constinit const json::Codec<std::vector<ChartSeries>> kSeriesList = json::list_of(kChartSeriesJson);

// Either axis may be absent, but neither is a tail field: the array form has two elements, with
// null for a missing axis, as in [null, {...}].
constexpr json::FieldDesc kAxesFields[] = {
    optional_field<&ChartAxes::category>("category", kOptionalAxis),
    optional_field<&ChartAxes::value>("value", kOptionalAxis),
};
constexpr json::RecordDesc kAxesDesc{"struct ChartAxes", kAxesFields};

// The array form takes 10 to 19 elements, since all fields after showDataLabels are tail fields.
// Here marker is an optional bool, unlike the marker of a series, which is a record; the same key
// therefore needs a different codec in each table. axisIds and series are required, so a group
// with no series still carries an empty list.
constexpr json::FieldDesc kPlotGroupFields[] = {
    optional_field<&ChartPlotGroup::chart_type>("chartType", kOptionalText),
    optional_field<&ChartPlotGroup::grouping>("grouping", kOptionalText),
    optional_field<&ChartPlotGroup::overlap>("overlap", kChartOptionalNumber),
    optional_field<&ChartPlotGroup::gap_width>("gapWidth", kChartOptionalNumber),
    json::field<&ChartPlotGroup::axis_ids>("axisIds", kTextList),
    json::field<&ChartPlotGroup::series>("series", kSeriesList),
    json::field<&ChartPlotGroup::vary_colors>("varyColors", json::kBool),
    optional_field<&ChartPlotGroup::first_slice_angle>("firstSliceAngle", kChartOptionalNumber),
    optional_field<&ChartPlotGroup::hole_size>("holeSize", kChartOptionalNumber),
    json::field<&ChartPlotGroup::show_data_labels>("showDataLabels", json::kBool),
    optional_field<&ChartPlotGroup::scatter_style>("scatterStyle", kOptionalText, kTail),
    optional_field<&ChartPlotGroup::radar_style>("radarStyle", kOptionalText, kTail),
    optional_field<&ChartPlotGroup::bubble_scale>("bubbleScale", kChartOptionalNumber, kTail),
    optional_field<&ChartPlotGroup::size_represents>("sizeRepresents", kOptionalText, kTail),
    optional_field<&ChartPlotGroup::wireframe>("wireframe", kChartOptionalFlag, kTail),
    defaulted_flag<&ChartPlotGroup::hi_low_lines>("hiLowLines"),
    defaulted_flag<&ChartPlotGroup::up_down_bars>("upDownBars"),
    optional_field<&ChartPlotGroup::marker>("marker", kChartOptionalFlag, kTail),
    optional_field<&ChartPlotGroup::data_labels>("dataLabels", kOptionalDataLabels, kTail),
};
constexpr json::RecordDesc kPlotGroupDesc{"struct ChartPlotGroup", kPlotGroupFields};

}  // namespace

// Exported for the same reason as the series and axis codecs, and needed below for the chart's
// shared axes and plot groups.
constinit const json::Codec<ChartAxes> kChartAxesJson = json::record_codec<ChartAxes>(kAxesDesc);
constinit const json::Codec<ChartPlotGroup> kChartPlotGroupJson = json::record_codec<ChartPlotGroup>(kPlotGroupDesc);

namespace {

constinit const json::Codec<std::optional<ChartLegend>> kOptionalLegend = json::optional_of(kChartLegendJson);
// The chart holds its larger parts in Shared, which is a type of its own and so needs its own
// codec. Shared goes inside and optional outside: a chart without axes has an empty optional, not
// a Shared with nothing in it.
constinit const json::Codec<Shared<ChartAxes>> kSharedAxes = json::shared_codec(kChartAxesJson, "struct ChartAxes");
constinit const json::Codec<std::optional<Shared<ChartAxes>>> kOptionalAxes = json::optional_of(kSharedAxes);
constinit const json::Codec<std::optional<ImageSize>> kOptionalSize = json::optional_of(kImageSizeJson);
constinit const json::Codec<std::optional<ImageWrap>> kOptionalWrap = json::optional_of(kImageWrapJson);
constinit const json::Codec<std::optional<ImagePosition>> kChartOptionalPosition = json::optional_of(kImagePositionJson);
// Built in steps from one group to a list and then to a shared list, as each wrapper takes the
// codec of the layer beneath it.
constinit const json::Codec<std::vector<ChartPlotGroup>> kPlotGroupList = json::list_of(kChartPlotGroupJson);
constinit const json::Codec<Shared<std::vector<ChartPlotGroup>>> kSharedPlotGroups =
    json::shared_codec(kPlotGroupList, "a sequence");
constinit const json::Codec<Shared<std::vector<ChartSeries>>> kSharedSeries = json::shared_codec(kSeriesList, "a sequence");
constinit const json::Codec<std::vector<ChartAxis>> kAxisList = json::list_of(kChartAxisJson);
constinit const json::Codec<Shared<std::vector<ChartAxis>>> kSharedAxisList = json::shared_codec(kAxisList, "a sequence");
// The only one of the three shared lists that may be absent; series and plotGroups are required by
// the chart's table.
constinit const json::Codec<std::optional<Shared<std::vector<ChartAxis>>>> kOptionalAxisList =
    json::optional_of(kSharedAxisList);

// The array form of a chart holds all 17 values: none may be left off.
constexpr json::FieldDesc kChartFields[] = {
    json::field<&Chart::type>("type", json::kString),
    json::field<&Chart::chart_type>("chartType", json::kString),
    optional_field<&Chart::r_id>("rId", kOptionalText),
    optional_field<&Chart::path>("path", kOptionalText),
    optional_field<&Chart::title>("title", kOptionalText),
    optional_field<&Chart::legend>("legend", kOptionalLegend),
    json::field<&Chart::series>("series", kSharedSeries),
    optional_field<&Chart::axes>("axes", kOptionalAxes),
    optional_field<&Chart::size>("size", kOptionalSize),
    optional_field<&Chart::wrap>("wrap", kOptionalWrap),
    optional_field<&Chart::position>("position", kChartOptionalPosition),
    json::field<&Chart::plot_groups>("plotGroups", kSharedPlotGroups),
    optional_field<&Chart::axis_list>("axisList", kOptionalAxisList),
    optional_field<&Chart::description>("description", kOptionalText),
    optional_field<&Chart::decorative>("decorative", kChartOptionalFlag),
    optional_field<&Chart::relative_height>("relativeHeight", kChartOptionalNumber),
    optional_field<&Chart::drawing_xml>("drawingXml", kOptionalText),
};
// No chart field is marked as tail, in contrast to series, axes and plot groups. A new field added
// at the end would therefore make arrays of 17 values too short unless it is given the tail mark.
constexpr json::RecordDesc kChartDesc{"struct Chart", kChartFields};

}  // namespace

// Last in the chain, since it reaches each codec above through its table; a changed key in a
// nested record changes the form of the whole chart.
constinit const json::Codec<Chart> kChartJson = json::record_codec<Chart>(kChartDesc);

// A refused value at any depth comes back as an error in the Result in place of a chart, so
// callers must check it before use.
json::Result<Chart> read_chart_from_content(const json::Content& content) {
  return json::read_content(content, kChartJson);
}

json::Value chart_to_value(const Chart& chart) { return json::write_value(chart, kChartJson); }

// The complete text is made as a separate string and then appended, so what the caller already had
// in the buffer stays in front of it.
void write_chart_json(const Chart& chart, std::string& out) { out += json::write_text(chart, kChartJson); }

void chart_entries_to_value(json::Object& root, std::span<const ChartEntry> entries) {
  // An array of pairs, not an object keyed by path, keeps the table's order and leaves entries
  // with equal keys side by side. Two entries "a" and "b" give [["a", {...}], ["b", {...}]].
  json::Array pairs;
  pairs.reserve(entries.size());
  for (const auto& entry : entries) {
    json::Array pair;
    // The key must go in before the record, as the two are told apart by position alone.
    pair.emplace_back(entry.key);
    pair.push_back(chart_to_value(entry.record));
    // Moving hands the finished pair over without copying the chart's tree; the local array is not
    // used again.
    pairs.emplace_back(std::move(pair));
  }
  // Replaces a "chartEntries" member that root already holds. With no entries the key is still
  // written, with an empty array.
  root.insert_or_assign("chartEntries", json::Value(std::move(pairs)));
}

}  // namespace qo::drawingml
