/*
 * Paints a chart fragment as display primitives. paintChart has ChartDescription turn the chart
 * input into drawingml records, gives its view to build_chart_geometry, and gets the resulting
 * items back one by one through an emitter, which converts each to a rect, text, line or shape
 * primitive with rounded coordinates and appends it against the budget. The records borrow strings
 * from the chart input, so that input must stay alive and unchanged until the geometry is built.
 * The data label merge and the accessible label are worked out here too.
 */
#include "layout/display_list/builder/chart_paint.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/json/number_text.h"
#include "common/owned_box.h"
#include "layout/display_list/builder/content_control_stamp.h"
#include "layout/display_list/builder/characters.h"
#include "layout/display_list/builder/text_runs/output_charge.h"
#include "layout/display_list/display_number.h"
#include "layout/geometry/chart_frame.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"

namespace qo::display_builder {

namespace {

using display::round_display_number;
using drawingml::ChartTextProps;

// The view points into the string held by the argument, so pass a member of the chart input, not a
// temporary.
std::optional<std::string_view> borrowed(const std::optional<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}
// A boxed text is viewed in its box: converted to an optional first, it would be viewed in a copy
// that is gone at the end of the statement.
std::optional<std::string_view> borrowed(const OwnedBox<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

// A null pointer yields default properties, so callers can pass the pointer of an absent box
// directly. Font and colour are views into `text`.
ChartTextProps chart_text_props(const build_input::ChartTextIn* text) {
  ChartTextProps props;
  if (!text) return props;
  props.size_pt = text->size_pt;
  props.spacing_pt = text->spacing_pt;
  props.font = borrowed(text->font);
  props.color = borrowed(text->color);
  props.bold = text->bold;
  props.italic = text->italic;
  return props;
}

// A marker override read from a raw marker value: none when absent; for an object its numeric
// "size" and the code of its "symbol" text; any other value overrides nothing.
std::optional<drawingml::ChartMarkerRecord> marker_override(const std::optional<json::Value>& marker) {
  if (!marker) return std::nullopt;
  drawingml::ChartMarkerRecord record;
  // Set before the lookup, so a missing or non-text "symbol" leaves this value in place.
  record.symbol = drawingml::kMarkerAbsent;
  if (const json::Value* size = marker->find("size"); size && size->is_number()) record.size = size->as_number().as_f64();
  if (const json::Value* symbol = marker->find("symbol"); symbol && symbol->is_string())
    record.symbol = drawingml::parse_marker_symbol(symbol->as_string());
  return record;
}

// An absent type and an unknown one end differently: nothing given means a value axis, while a
// text that matches none of the three names means a category axis.
drawingml::ChartAxisKind axis_kind(const std::optional<std::string>& axis_type) {
  if (!axis_type || *axis_type == "value") return drawingml::ChartAxisKind::value;
  if (*axis_type == "date") return drawingml::ChartAxisKind::date;
  if (*axis_type == "series") return drawingml::ChartAxisKind::series;
  return drawingml::ChartAxisKind::category;
}

// Keeps an absent line apart from a line whose `none` flag is set. That flag is all that is
// carried over.
std::optional<drawingml::ChartLineRecord> line_record(const std::optional<build_input::ChartLineIn>& line) {
  if (!line) return std::nullopt;
  return drawingml::ChartLineRecord{line->none};
}

// The texts are borrowed from `axis`, so the record must not outlive it.
drawingml::ChartAxisRecord axis_record(const build_input::ChartAxisIn& axis) {
  drawingml::ChartAxisRecord record;
  record.id = borrowed(axis.id);
  record.kind = axis_kind(axis.axis_type);
  record.title = borrowed(axis.title);
  record.text = chart_text_props(axis.text.get());
  record.hidden = axis.hidden;
  record.number_format = borrowed(axis.number_format);
  record.min = axis.min;
  record.max = axis.max;
  record.logarithmic_base = axis.logarithmic_base;
  record.major_unit = axis.major_unit;
  record.minor_unit = axis.minor_unit;
  record.reversed = axis.reversed;
  record.cross_between = borrowed(axis.cross_between);
  record.major_tick_mark = borrowed(axis.major_tick_mark);
  record.major_gridlines = axis.major_gridlines;
  record.minor_gridlines = axis.minor_gridlines;
  record.major_gridline_line = line_record(axis.major_gridline_line);
  record.minor_gridline_line = line_record(axis.minor_gridline_line);
  return record;
}

// Leaves the record's series unset; the ChartDescription constructor attaches them once the
// group's series records exist.
drawingml::ChartPlotGroupRecord group_record(const build_input::ChartPlotGroupIn& group) {
  drawingml::ChartPlotGroupRecord record;
  record.chart_type = borrowed(group.chart_type);
  record.grouping = borrowed(group.grouping);
  record.vary_colors = group.vary_colors;
  record.axis_ids = group.axis_ids;
  record.overlap = group.overlap;
  record.gap_width = group.gap_width;
  record.first_slice_angle = group.first_slice_angle;
  record.hole_size = group.hole_size;
  record.scatter_style = borrowed(group.scatter_style);
  record.radar_style = borrowed(group.radar_style);
  record.bubble_scale = group.bubble_scale;
  record.size_represents = borrowed(group.size_represents);
  record.wireframe = group.wireframe.value_or(false);
  record.hi_low_lines = group.hi_low_lines;
  record.up_down_bars = group.up_down_bars;
  record.marker = group.marker;
  // A group has nothing to inherit from, so its labels are merged over an absent base. The merge
  // still matters: it turns deleted labels into none.
  record.data_labels = mergeDataLabels(std::nullopt, group.data_labels);
  return record;
}

std::vector<drawingml::ChartSeriesRecord> records_of(std::vector<ChartSeriesDescription>& series) {
  std::vector<drawingml::ChartSeriesRecord> records;
  records.reserve(series.size());
  for (ChartSeriesDescription& s : series) {
    // The points are assigned again because the constructor may have changed them since
    // chartSeriesPoints ran, by giving them label settings. The record is then copied, so edits to
    // a description after this call do not reach the result.
    s.record.points = s.points;
    records.push_back(s.record);
  }
  return records;
}

// Gives the wording used in the accessible label. "pie" and "ofPie" share one name, and a type not
// in the table, "column" included, reads as "column chart".
std::string_view chart_type_name(std::string_view type) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kNames = {{
      {"bar", "bar chart"},
      {"pie", "pie chart"},
      {"ofPie", "pie chart"},
      {"line", "line chart"},
      {"area", "area chart"},
      {"radar", "radar chart"},
      {"stock", "stock chart"},
      {"bubble", "bubble chart"},
      {"scatter", "scatter chart"},
      {"surface", "surface chart"},
      {"doughnut", "doughnut chart"},
  }};
  for (const auto& [text, name] : kNames)
    if (text == type) return name;
  return "column chart";
}

// The number of entries of the longest data list of the series.
std::size_t longest_series_data(const std::vector<build_input::ChartSeriesIn>& series, std::size_t longest) {
  // `longest` comes in as the maximum so far, which lets a caller carry it across groups. With 4
  // passed in, a series of 3 categories and 5 values raises it to 5.
  for (const build_input::ChartSeriesIn& s : series)
    longest = std::max({longest, s.categories.size(), s.values.size(), s.x_values.size(), s.bubble_sizes.size()});
  return longest;
}

display::Metadata chart_metadata(const build_input::ChartFragmentIn& fragment, const build_input::ChartBlockIn& block) {
  display::Metadata metadata;
  auto& m = metadata.edit();
  // A numeric id and a text id go to separate members; an id of any other kind sets neither.
  if (fragment.block_id.is_number()) m.block_id = fragment.block_id.as_number();
  if (fragment.block_id.is_string()) m.block_key = std::string(fragment.block_id.as_string());
  // The fragment's own positions win over the block's, and on each side doc_start wins over
  // pm_start. The end below is chosen by the same order but independently, so start and end can
  // come from different sources.
  m.doc_start = fragment.doc_start ? fragment.doc_start
                : fragment.pm_start ? fragment.pm_start
                : block.doc_start   ? block.doc_start
                                    : block.pm_start;
  m.doc_end = fragment.doc_end ? fragment.doc_end
              : fragment.pm_end ? fragment.pm_end
              : block.doc_end   ? block.doc_end
                                : block.pm_end;
  // The test also guards back(), which needs a non-empty list. The last group is taken as the
  // innermost, while the path is made from all of them.
  if (!block.sdt_groups.empty()) {
    m.sdt = innermostSdtAttrs(block.sdt_groups.back(), block.sdt_groups.size());
    m.sdt_path = sdtPathOf(block.sdt_groups);
  }
  m.chart = display::ChartA11yAttrs{chartAccessibleLabel(block.chart)};
  m.aria_label = block.chart.title;
  m.aria_description = block.chart.description;
  // Set only when the chart says true; false and absent both leave the member untouched.
  if (block.chart.decorative.value_or(false)) m.decorative = true;
  return metadata;
}

// Hands every item of the chart geometry to emitChartItems with the chart's list and metadata.
class ChartPrimitiveEmitter final : public drawingml::ChartItemEmitter {
 public:
  ChartPrimitiveEmitter(Primitives& primitives, const display::Metadata& metadata)
      : primitives_(primitives), metadata_(metadata) {}
  void emit_chart_item(drawingml::ChartItem item) override {
    emitChartItems(primitives_, metadata_, std::move(item));
  }

 private:
  // Both members are references, so the list and the metadata must outlive the emitter. In
  // paintChart the metadata is declared before it for that reason.
  Primitives& primitives_;
  const display::Metadata& metadata_;
};

// Builds the font in CSS shorthand order, for example "italic 700 10.5px serif". The size is
// written as ECMAScript number text because std::to_string would turn 10.5 into "10.500000".
std::string chart_font(const drawingml::ChartTextStyle& style) {
  std::string font = style.italic ? "italic " : "";
  font += std::to_string(style.weight);
  font += ' ';
  json::append_ecma_number_text(font, style.size);
  font += "px ";
  font += style.family;
  return font;
}

display::Primitive chart_text_primitive(drawingml::chart_item::Text&& item, const display::Metadata& metadata) {
  display::TextRunPrimitive text;
  double x = item.x, width = item.max_width;
  if (item.centered) {
    const double n = static_cast<double>(characterCount(item.text));
    // Estimates the text width as half the font size per character plus the spacing between
    // characters. Four characters at size 10 with spacing 1 give 0.5 * 10 * 4 + 1 * 3 = 23. The
    // inner max keeps empty text from counting minus one gap; the outer max keeps strongly
    // negative spacing from giving a negative width.
    const double estimate =
        std::max(0.5 * item.style.size * n + item.style.letter_spacing * std::max(n - 1, 0.0), 0.0);
    // Half of the free room goes to the left: with max_width 63 and an estimate of 23, x moves
    // right by 20. An estimate wider than max_width moves x to the left instead, so the overhang
    // is even on both sides.
    x += (item.max_width - estimate) * 0.5;
    width = estimate;
  }
  text.x = round_display_number(x);
  text.baseline_y = round_display_number(item.y);
  text.width = round_display_number(width);
  text.font = chart_font(item.style);
  text.color = std::move(item.style.color);
  // Zero spacing leaves the member unset.
  if (item.style.letter_spacing != 0) text.letter_spacing = round_display_number(item.style.letter_spacing);
  // Moved only now, because the character count above still reads the text.
  text.text = std::move(item.text);
  text.metadata = metadata;
  return text;
}

// Copies a path command into its display counterpart with rounded coordinates. The lambda names
// its return type so that all branches yield the same variant.
display::ShapePathCommand shape_command(const drawingml::ChartPathCommand& command) {
  namespace in = drawingml::geometry_path;
  namespace out = display::shape_path;
  return std::visit(
      [](const auto& c) -> display::ShapePathCommand {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, in::Move>) {
          return out::Move{round_display_number(c.x), round_display_number(c.y)};
        } else if constexpr (std::is_same_v<C, in::Line>) {
          return out::Line{round_display_number(c.x), round_display_number(c.y)};
        } else if constexpr (std::is_same_v<C, in::Quad>) {
          return out::Quad{round_display_number(c.cpx), round_display_number(c.cpy), round_display_number(c.x),
                           round_display_number(c.y)};
        } else if constexpr (std::is_same_v<C, in::Cubic>) {
          return out::Cubic{round_display_number(c.cp1x), round_display_number(c.cp1y), round_display_number(c.cp2x),
                            round_display_number(c.cp2y), round_display_number(c.x), round_display_number(c.y)};
        } else {
          // This branch takes whatever the tests above did not match, so a new command type with
          // coordinates needs its own branch before it.
          return out::Close{};
        }
      },
      command);
}

// Bounds and path points are rounded separately, and the points keep the coordinates they came
// with: they are not made relative to the bounds.
display::Primitive chart_shape_primitive(drawingml::chart_item::Path&& item, const display::Metadata& metadata) {
  display::ShapePrimitive shape;
  shape.x = round_display_number(item.bounds.x);
  shape.y = round_display_number(item.bounds.y);
  shape.w = round_display_number(item.bounds.width);
  shape.h = round_display_number(item.bounds.height);
  shape.geometry_path.reserve(item.commands.size());
  for (const drawingml::ChartPathCommand& command : item.commands) shape.geometry_path.push_back(shape_command(command));
  shape.fill = std::move(item.fill);
  // Without a stroke colour the shape gets no stroke at all, and the item's stroke width is not
  // used.
  if (item.stroke)
    shape.stroke = display::ShapeStrokePrimitive{std::move(*item.stroke), round_display_number(item.stroke_width), {}};
  shape.metadata = metadata;
  return shape;
}

// Tests the variant's alternatives in turn and moves the strings out of the one that is held. The
// last line expects a Path: std::get throws std::bad_variant_access for anything else, so a new
// item kind has to be handled before it.
display::Primitive chart_item_primitive(drawingml::ChartItem&& item, const display::Metadata& metadata) {
  if (auto* rect = std::get_if<drawingml::chart_item::Rect>(&item)) {
    display::RectPrimitive out;
    out.x = round_display_number(rect->x);
    out.y = round_display_number(rect->y);
    out.w = round_display_number(rect->width);
    out.h = round_display_number(rect->height);
    out.fill = std::move(rect->color);
    out.metadata = metadata;
    return out;
  }
  if (auto* text = std::get_if<drawingml::chart_item::Text>(&item)) return chart_text_primitive(std::move(*text), metadata);
  if (auto* line = std::get_if<drawingml::chart_item::Line>(&item)) {
    display::LinePrimitive out;
    out.x1 = round_display_number(line->x1);
    out.y1 = round_display_number(line->y1);
    out.x2 = round_display_number(line->x2);
    out.y2 = round_display_number(line->y2);
    out.stroke_width = round_display_number(line->width);
    out.color = std::move(line->color);
    return out;
  }
  return chart_shape_primitive(std::move(std::get<drawingml::chart_item::Path>(item)), metadata);
}

}  // namespace

// Merges member by member: a value given in `over` wins, then one in `base`, and otherwise a flag
// is false and a text is absent. An explicit false counts as given: if `base` shows value and
// percent and `over` sets show_value to false, only percent remains. The texts are views into the
// two arguments, so both must outlive the result.
std::optional<drawingml::ChartDataLabelsView> mergeDataLabels(const std::optional<build_input::ChartDataLabelsIn>& base,
                                                              const std::optional<build_input::ChartDataLabelsIn>& over) {
  if (!base && !over) return std::nullopt;
  const build_input::ChartDataLabelsIn* b = base ? &*base : nullptr;
  const build_input::ChartDataLabelsIn* o = over ? &*over : nullptr;
  const auto flag = [&](std::optional<bool> build_input::ChartDataLabelsIn::* member) {
    if (o && (o->*member)) return *(o->*member);
    if (b && (b->*member)) return *(b->*member);
    return false;
  };
  // Deletion follows the same precedence, so a series can set it to false and keep labels that its
  // group deletes. When it holds, the other settings no longer matter.
  if (flag(&build_input::ChartDataLabelsIn::delete_labels)) return std::nullopt;
  const auto text = [&](std::optional<std::string> build_input::ChartDataLabelsIn::* member) {
    if (o && (o->*member)) return borrowed(o->*member);
    return b ? borrowed(b->*member) : std::nullopt;
  };
  drawingml::ChartDataLabelsView labels;
  labels.show_legend_key = flag(&build_input::ChartDataLabelsIn::show_legend_key);
  labels.show_value = flag(&build_input::ChartDataLabelsIn::show_value);
  labels.show_category_name = flag(&build_input::ChartDataLabelsIn::show_category_name);
  labels.show_series_name = flag(&build_input::ChartDataLabelsIn::show_series_name);
  labels.show_percent = flag(&build_input::ChartDataLabelsIn::show_percent);
  labels.show_bubble_size = flag(&build_input::ChartDataLabelsIn::show_bubble_size);
  labels.position = text(&build_input::ChartDataLabelsIn::position);
  labels.number_format = text(&build_input::ChartDataLabelsIn::number_format);
  labels.separator = text(&build_input::ChartDataLabelsIn::separator);
  // The text record is taken whole from the first side that has one.
  if (o && o->text) labels.text = chart_text_props(&*o->text);
  else if (b && b->text) labels.text = chart_text_props(&*b->text);
  return labels;
}

// Describes one series on its own, without the settings of a group. The result owns its point
// records, while names, colours and label texts are borrowed from `series`.
ChartSeriesDescription chartSeriesPoints(const build_input::ChartSeriesIn& series) {
  ChartSeriesDescription out;
  out.points.reserve(series.points.size());
  for (const build_input::ChartPointIn& point : series.points) {
    drawingml::ChartPointRecord record;
    record.index = point.index;
    record.value = point.value;
    record.color = borrowed(point.color);
    record.marker = marker_override(point.marker);
    record.label_text = borrowed(point.label);
    record.explosion = point.explosion;
    out.points.push_back(record);
  }
  drawingml::ChartSeriesRecord& record = out.record;
  record.name = borrowed(series.name);
  record.categories = series.categories;
  record.values = series.values;
  record.color = borrowed(series.color);
  record.grouping = borrowed(series.grouping);
  record.marker = marker_override(series.marker);
  record.x_values = series.x_values;
  record.bubble_sizes = series.bubble_sizes;
  // For a series inside a plot group the constructor below replaces this with a merge over the
  // group's labels.
  record.data_labels = mergeDataLabels(std::nullopt, series.data_labels);
  // Assigned after the loop, when all points are in place.
  record.points = out.points;
  return out;
}

// Builds from the inside out: series descriptions, their records, the groups and axes, and last
// the view. Each stage takes its data from the one before, so a stage must be complete before the
// next reads it.
ChartDescription::ChartDescription(const build_input::ChartIn& chart) {
  series_.reserve(chart.series.size());
  for (const build_input::ChartSeriesIn& s : chart.series) series_.push_back(chartSeriesPoints(s));
  series_records_ = records_of(series_);

  group_series_.reserve(chart.plot_groups.size());
  for (const build_input::ChartPlotGroupIn& group : chart.plot_groups) {
    std::vector<ChartSeriesDescription>& series = group_series_.emplace_back();
    series.reserve(group.series.size());
    for (const build_input::ChartSeriesIn& s : group.series) {
      ChartSeriesDescription& d = series.emplace_back(chartSeriesPoints(s));
      // A group's labels apply to its series and every point unless the series overrides them.
      d.record.data_labels = mergeDataLabels(group.data_labels, s.data_labels);
      // Points get the merged result, not the series' own labels. If the merge deleted the labels,
      // the points' settings are cleared as well.
      for (drawingml::ChartPointRecord& point : d.points) point.label_settings = d.record.data_labels;
    }
  }
  group_series_records_.reserve(group_series_.size());
  groups_.reserve(chart.plot_groups.size());
  // A separate loop, run once every series has its merged labels, because records_of copies the
  // records. Group and series lists share the index g, so both must keep the order of the plot
  // groups.
  for (std::size_t g = 0; g < chart.plot_groups.size(); ++g) {
    group_series_records_.push_back(records_of(group_series_[g]));
    drawingml::ChartPlotGroupRecord& record = groups_.emplace_back(group_record(chart.plot_groups[g]));
    record.series = group_series_records_.back();
  }
  axes_.reserve(chart.axis_list.size());
  for (const build_input::ChartAxisIn& axis : chart.axis_list) axes_.push_back(axis_record(axis));

  view_.text = chart_text_props(chart.text.get());
  view_.title_text = chart_text_props(chart.title_text.get());
  // The range is set only when the chart has a value axis entry; otherwise the view keeps its
  // default.
  if (const build_input::ChartAxesIn* axes = chart.axes.get(); axes && axes->value)
    view_.value_range = drawingml::ChartValueRange{axes->value->min, axes->value->max};
  // Assigned after the last push_back to each vector, since elements added later would not show up
  // in the view.
  view_.series = series_records_;
  view_.plot_groups = groups_;
  view_.axis_list = axes_;
  if (const build_input::ChartLegendIn* legend = chart.legend.get()) {
    view_.legend_text = chart_text_props(legend->text ? &*legend->text : nullptr);
    view_.legend_position = borrowed(legend->position);
    view_.legend_visible = legend->visible;
    view_.legend_overlay = legend->overlay;
  }
  view_.chart_type = chart.chart_type;
  view_.title = borrowed(chart.title);
}

// Composes title, type and counts, for example "Sales, bar chart, 2 series, 4 categories". An
// empty title is treated like a missing one. More than one plot group makes a "combo chart"; a
// single group's own type wins over the chart's, which serves when the group has none or there are
// no groups.
std::string chartAccessibleLabel(const build_input::ChartIn& chart) {
  const std::string_view title = chart.title && !chart.title->empty() ? std::string_view(*chart.title) : "Untitled chart";
  std::string_view type = "combo chart";
  if (chart.plot_groups.size() <= 1) {
    const bool group_type = chart.plot_groups.size() == 1 && chart.plot_groups[0].chart_type;
    type = chart_type_name(group_type ? std::string_view(*chart.plot_groups[0].chart_type)
                                      : std::string_view(chart.chart_type));
  }
  std::size_t series = chart.series.size();
  std::size_t categories = longest_series_data(chart.series, 0);
  // Group series count only when the chart lists none itself, so series present in both places are
  // not counted twice. Two groups with 2 and 1 series, whose longest lists hold 4 and 6 entries,
  // give 3 series and 6 categories.
  if (series == 0) {
    for (const build_input::ChartPlotGroupIn& group : chart.plot_groups) {
      series += group.series.size();
      categories = longest_series_data(group.series, categories);
    }
  }
  std::string label(title);
  label += ", ";
  label += type;
  label += ", " + std::to_string(series) + " series, " + std::to_string(categories) + " categories";
  return label;
}

// The item is taken by value so that its strings can be moved into the primitive.
void emitChartItems(Primitives& primitives, const display::Metadata& metadata, drawingml::ChartItem item) {
  // Once the build's budget is spent, nothing more is appended: skip copying the metadata.
  if (primitives.budget().spent()) return;
  appendCharged(primitives, chart_item_primitive(std::move(item), metadata));
}

// The description and the metadata are locals that live through the geometry call, which reads the
// first through its view and the second through the emitter.
void paintChart(Primitives& primitives, const build_input::ChartFragmentIn& fragment,
                const build_input::ChartBlockIn& block) {
  // Remembers where this chart begins, so the stamping at the end leaves primitives already in the
  // list alone.
  const std::size_t start = primitives.size();
  const ChartDescription description(block.chart);
  const display::Metadata metadata = chart_metadata(fragment, block);
  // A fragment size of zero or less falls back to the block's: width 0 with a block width of 400
  // gives a box 400 wide. Width and height are decided separately.
  const drawingml::ChartBox box{fragment.x, fragment.y, fragment.width > 0 ? fragment.width : block.width,
                                fragment.height > 0 ? fragment.height : block.height};
  ChartPrimitiveEmitter emitter(primitives, metadata);
  drawingml::ChartItemSink sink(emitter);
  drawingml::build_chart_geometry(description.view(), box, sink);
  // Has to follow the geometry call, since it works on the primitives added since `start`. That
  // range can be short or empty if the budget ran out.
  stampSdtAttrs(primitives.from(start), block.sdt_groups);
}

}  // namespace qo::display_builder
