/*
 * Lays out one chart from the outside in and emits it back to front. build_chart_geometry paints
 * the background and title, makes a view per plot group and measures the room the axes need; that
 * measure limits a top or bottom legend, and the legend's room in turn shrinks the plot rectangle.
 * FrameMeasures carries the title and axis heights into the legend layout, and LegendLayout
 * carries the result to both the rectangle and draw_legend. The legend is laid out before the
 * plots but drawn after them, so it lies on top.
 */
#include "layout/geometry/chart_frame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "layout/geometry/axis_reserve.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"
#include "layout/geometry/plot_geometry.h"

namespace qo::drawingml {
namespace {

constexpr double kBoxLimit = 1e9;

// Non-finite input becomes 0 and the rest is clamped, so the layout sums start from finite
// numbers; 1e12 becomes 1e9.
double sanitised(double value) { return std::isfinite(value) ? std::clamp(value, -kBoxLimit, kBoxLimit) : 0.0; }

bool is_round_kind(std::string_view kind) {
  return kind == "pie" || kind == "doughnut" || kind == "ofPie" || kind == "radar";
}

std::optional<std::string_view> axis_title(const ChartAxisRecord* axis) {
  return axis ? axis->title : std::nullopt;
}

AxisReserves widest_reserves(const AxisReserves& a, const AxisReserves& b) {
  return {std::fmax(a.left, b.left), std::fmax(a.top, b.top), std::fmax(a.right, b.right),
          std::fmax(a.bottom, b.bottom), std::fmax(a.right_beside_legend, b.right_beside_legend)};
}

enum class LegendPlace : std::uint8_t { none, top, bottom, left, right, top_right };

struct LegendRowEntry {
  std::string color;
  std::vector<std::string> lines;
  double width = 0;
};

// Side legends put exactly one entry in each row, which draw_legend relies on; top and bottom
// legends pack as many as fit.
struct LegendRow {
  std::vector<LegendRowEntry> entries;
  double width = 0;
  double height = 0;
};

struct LegendLayout {
  LegendPlace place = LegendPlace::none;
  // False for a legend laid over the plot: the block and space fields then stay 0 and the plot
  // keeps the full area.
  bool reserves = true;
  std::vector<LegendRow> rows;
  double x = 0;
  double y = 0;
  double width = 0;  // side legends
  double available = 0;  // top and bottom legends: A
  double left_space = 0;
  double right_space = 0;
  double top_block = 0;
  double bottom_block = 0;
  std::optional<double> bottom_limit;
};

LegendPlace legend_place(const ChartView& chart) {
  if (!chart.legend_overlay) return LegendPlace::right;
  if (chart.legend_visible == false) return LegendPlace::none;
  const std::string_view position = chart.legend_position.value_or("right");
  if (position == "top") return LegendPlace::top;
  if (position == "bottom") return LegendPlace::bottom;
  if (position == "left") return LegendPlace::left;
  if (position == "topRight") return LegendPlace::top_right;
  return LegendPlace::right;
}

// Keeps the rows whose running height stays within `limit`; gives their total height.
double keep_fitting_rows(std::vector<LegendRow>& rows, double limit) {
  double total = 0;
  std::size_t kept = 0;
  for (; kept < rows.size(); ++kept) {
    // Stops at the first row that does not fit, even if a later one would; the negated test also
    // stops at a NaN height. Heights 14, 14 and 14 with a limit of 30 keep two rows and give 28.
    if (!(total + rows[kept].height <= limit)) break;
    total += rows[kept].height;
  }
  rows.resize(kept);
  return total;
}

// title_band is the distance from the box top to whatever follows the title, and vertical_reserve
// the height a top or bottom legend must leave for the axes. The defaults hold for a chart with no
// title and no group with axes.
struct FrameMeasures {
  double title_band = 9.5;
  double vertical_reserve = 33.5;
};

void lay_out_band_legend(LegendLayout& legend, const std::vector<LegendEntry>& entries, const ChartTextStyle& style,
                         const ChartBox& box, const FrameMeasures& frame) {
  const double s = style.size;
  const double sp = style.letter_spacing;
  const double available = std::max(0.0, box.width - 19);
  legend.available = available;
  if (available <= 0.85 * s) return;
  legend.rows.emplace_back();
  for (const LegendEntry& entry : entries) {
    LegendRowEntry row_entry{entry.color, wrap_chart_text(entry.label, available - 0.85 * s, s, sp), 0.85 * s};
    for (const std::string& line : row_entry.lines) {
      row_entry.width = std::max(row_entry.width, 0.85 * s + legend_text_width(line, s, sp) + 13);
    }
    LegendRow* row = &legend.rows.back();
    // An entry opens a new row when the gap plus its width no longer fits, but an empty row
    // accepts an entry of any width.
    if (!row->entries.empty() && available < row->width + 0.65 * s + row_entry.width) {
      legend.rows.emplace_back();
      // Adding a row can move the vector's storage, so the pointer is taken again.
      row = &legend.rows.back();
    }
    row->width += (row->entries.empty() ? 0.0 : 0.65 * s) + row_entry.width;
    const double lines = static_cast<double>(row_entry.lines.size());
    // A row is as tall as its tallest entry: 1.4 font sizes for one line and 1.22 more for each
    // further line, so two lines at size 10 take 26.2.
    row->height = std::max(row->height, (std::max(lines - 1, 0.0) * 1.22 + 1.4) * s);
    row->entries.push_back(std::move(row_entry));
  }
  // A legend that takes room must leave the axes their vertical_reserve; an overlaid one gives up
  // only the title band and the bottom margin.
  const double limit =
      std::max(0.0, legend.reserves ? box.height - frame.title_band - 12 - frame.vertical_reserve
                                    : box.height - frame.title_band - 9.5);
  const double total = keep_fitting_rows(legend.rows, limit);
  legend.x = box.x + 9.5;
  // A bottom legend is placed from its kept height, so rows must be dropped first. In a box 300
  // high at y = 0, a reserving legend with a total of 14 gets y = 276.5, bottom_block 26 and
  // bottom_limit 264.5.
  legend.y = legend.place == LegendPlace::top ? box.y + frame.title_band : box.y + box.height - 9.5 - total;
  if (legend.reserves && total > 0) {
    if (legend.place == LegendPlace::top) {
      legend.top_block = total + 12;
      legend.bottom_limit = box.y + box.height - 9.5;
    } else {
      legend.bottom_block = total + 12;
      legend.bottom_limit = box.y + box.height - 9.5 - total - 12;
    }
  }
}

void lay_out_side_legend(LegendLayout& legend, const std::vector<LegendEntry>& entries, const ChartTextStyle& style,
                         const ChartView& chart, const ChartBox& box, const FrameMeasures& frame) {
  const double s = style.size;
  const double sp = style.letter_spacing;
  // An entry may take a third of the box, but at least 1.85 font sizes, which leaves one font size
  // for wrapping the text after the marker's 0.85.
  const double cap = std::fmax(box.width / 3, 1.85 * s);
  for (const LegendEntry& entry : entries) {
    LegendRowEntry row_entry{entry.color, wrap_chart_text(entry.label, cap - 0.85 * s, s, sp), 0};
    double widest = 0;
    for (const std::string& line : row_entry.lines) widest = std::max(widest, legend_text_width(line, s, sp));
    row_entry.width = 0.85 * s + widest;
    const double lines = static_cast<double>(row_entry.lines.size());
    LegendRow row;
    row.width = row_entry.width;
    row.height = row_entry.lines.empty() ? 1.53 * s : 1.53 * s + (lines - 1) * 1.22 * s;
    row.entries.push_back(std::move(row_entry));
    legend.rows.push_back(std::move(row));
  }
  // Stacked areas and columns list their series bottom-up, as they are drawn.
  std::size_t start = 0;
  // Rows are matched to groups by counting series, so this must run while there is still one row
  // per entry, before keep_fitting_rows cuts the list.
  for (const ChartPlotGroupRecord& group : chart.plot_groups) {
    if (start >= legend.rows.size()) break;
    const std::size_t end = std::min(legend.rows.size(), start + group.series.size());
    const std::string_view kind = group_kind(chart, group);
    if ((kind == "area" || kind == "column") && (group.grouping == "stacked" || group.grouping == "percentStacked")) {
      std::reverse(legend.rows.begin() + static_cast<std::ptrdiff_t>(start),
                   legend.rows.begin() + static_cast<std::ptrdiff_t>(end));
    }
    start = end;
  }
  const double top = box.y + frame.title_band + (legend.place == LegendPlace::top_right ? 13 : 0);
  const double total = keep_fitting_rows(legend.rows, std::max(0.0, box.y + box.height - top));
  double widest = 0;
  for (const LegendRow& row : legend.rows) widest = std::max(widest, row.width);
  legend.width = legend.rows.empty() ? 0.0 : std::min(widest, cap);
  legend.x = legend.place == LegendPlace::left ? box.x + 13 : box.x + box.width - 13 - legend.width;
  // Centres the kept rows between top and the box bottom, without rising above top; with top = 10,
  // a bottom of 300 and a total of 60 they start at 155 - 30 = 125.
  legend.y = legend.place == LegendPlace::top_right ? top : std::max(top, (top + box.y + box.height) / 2 - total / 2);
  if (legend.reserves && !legend.rows.empty()) {
    const double space = s + 13 + legend.width;
    (legend.place == LegendPlace::left ? legend.left_space : legend.right_space) = space;
  }
}

void draw_legend(ChartItemSink& sink, const LegendLayout& legend, const ChartTextStyle& style) {
  const double s = style.size;
  const double marker = 0.53 * s;
  const auto draw_marker_rect = [&](const std::string& color, double x, double centre) {
    if (sink.spent() || !(marker > 0)) return;
    sink.emit(chart_item::Rect{color, x, centre - marker / 2, marker, marker});
  };
  if (legend.place == LegendPlace::top || legend.place == LegendPlace::bottom) {
    if (!(legend.available > 0)) return;
    double row_top = legend.y;
    for (const LegendRow& row : legend.rows) {
      const double centre = row_top + row.height / 2;
      double x = legend.x + std::max(0.0, (legend.available - row.width) / 2);
      for (const LegendRowEntry& entry : row.entries) {
        draw_marker_rect(entry.color, x, centre);
        const double n = static_cast<double>(entry.lines.size());
        for (std::size_t i = 0; i < entry.lines.size(); ++i) {
          // Spreads the lines evenly about the row's centre, 1.22 font sizes apart. Two lines at
          // size 10 have their baselines at centre - 3.7 and centre + 8.5.
          const double baseline = centre - (n - 1) * 0.61 * s + 0.24 * s + static_cast<double>(i) * 1.22 * s;
          emit_chart_text(sink, entry.lines[i], x + 0.85 * s, baseline, std::max(1.0, entry.width - 0.85 * s + 13),
                          style, false);
        }
        x += entry.width + 0.65 * s;
      }
      row_top += row.height;
    }
    return;
  }
  if (!(legend.width > 0)) return;
  double row_top = legend.y;
  for (const LegendRow& row : legend.rows) {
    // Half the 1.53 height of a one-line row, so the marker stays level with the first line when
    // the label wraps.
    const double centre = row_top + 0.765 * s;
    const LegendRowEntry& entry = row.entries.front();
    draw_marker_rect(entry.color, legend.x, centre);
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
      emit_chart_text(sink, entry.lines[i], legend.x + 0.85 * s, centre + (static_cast<double>(i) * 1.22 + 0.24) * s,
                      std::max(1.0, legend.width - 0.85 * s + 13), style, false);
    }
    row_top += row.height;
  }
}

}  // namespace

// The views hold pointers into chart, so chart must outlive them and its axis list and plot groups
// must not be changed meanwhile. One budget is passed along for all groups instead of a new one
// for each.
std::vector<PlotGroupView> make_plot_group_views(const ChartView& chart) {
  const ChartTextStyle base_style = chart_text_style(chart.text, 10, 400);
  SeriesBudget budget;
  std::vector<PlotGroupView> views;
  if (chart.plot_groups.empty()) {
    PlotGroupView& view = views.emplace_back();
    view.text = chart.text;
    view.value_range = chart.value_range;
    view.kind = chart.chart_type;
    view.series = collect_group_series(chart.series, budget);
    view.base_style = base_style;
    for (const ChartAxisRecord& axis : chart.axis_list) {
      if (axis.kind != ChartAxisKind::value) {
        view.category_axis = &axis;
        break;
      }
    }
    view.category_axis_title = axis_title(view.category_axis);
    return views;
  }
  const ChartAxisRecord* first_value_axis = group_value_axes(chart, chart.plot_groups.front()).second;
  const std::size_t count = std::min(chart.plot_groups.size(), kMaxPlotGroups);
  views.reserve(count);
  for (std::size_t g = 0; g < count; ++g) {
    const ChartPlotGroupRecord& group = chart.plot_groups[g];
    PlotGroupView& view = views.emplace_back();
    view.text = chart.text;
    view.kind = group_kind(chart, group);
    view.series = collect_group_series(group.series, budget);
    view.base_style = base_style;
    view.group = &group;
    if (group.axis_ids.empty() && chart.axis_list.empty()) view.value_range = chart.value_range;
    const auto [x_axis, value_axis] = group_value_axes(chart, group);
    view.value_axis = value_axis;
    if (view.kind == "scatter" || view.kind == "bubble") view.x_value_axis = x_axis;
    view.category_axis = group_category_axis(chart.axis_list, group.axis_ids);
    view.category_axis_title = axis_title(view.category_axis);
    view.value_axis_title = axis_title(view.value_axis);
    // The first group's value axis is the primary one; a group whose value axis has another id is
    // secondary.
    view.secondary = value_axis && first_value_axis && value_axis->id != first_value_axis->id;
  }
  return views;
}

void build_chart_geometry(const ChartView& chart, ChartBox box, ChartItemSink& sink) {
  box = {sanitised(box.x), sanitised(box.y), sanitised(box.width), sanitised(box.height)};
  const ChartTextStyle legend_style = chart_text_style(merged_over(chart.legend_text, chart.text), 10, 400);

  if (box.width > 0 && box.height > 0 && !sink.spent()) {
    sink.emit(chart_item::Rect{"#FFFFFF", box.x, box.y, box.width, box.height});
  }

  FrameMeasures frame;
  if (has_text(chart.title)) {
    ChartTextStyle title_style = chart_text_style(merged_over(chart.title_text, chart.text), 13, 600);
    // Caps the font so that the title band takes at most half the box, down to a floor of size 1.
    // A box 60 high allows (30 - 21.5) / 1.22, about 6.97, in place of 13.
    const double size = std::min(title_style.size, std::max(1.0, (0.5 * box.height - 9.5 - 12) / 1.22));
    title_style.size = size;
    emit_chart_text(sink, *chart.title, box.x + 9.5, box.y + 9.5 + 0.95 * size, std::max(0.0, box.width - 19),
                    title_style, true);
    frame.title_band = size * 1.22 + 9.5 + 12;
  }

  const std::vector<PlotGroupView> views = make_plot_group_views(chart);

  std::optional<AxisReserves> combined;
  bool any_axes = false;
  for (const PlotGroupView& view : views) {
    if (is_round_kind(view.kind)) continue;
    // Set before the secondary test, so a secondary group still counts as having axes, though its
    // room comes from extra_top and extra_right.
    any_axes = true;
    if (view.secondary) continue;
    const AxisReserves reserves = reserve_axis_space(&view, box.width);
    combined = combined ? widest_reserves(*combined, reserves) : reserves;
  }
  const AxisReserves reserves = combined.value_or(AxisReserves{});

  double extra_top = 0;
  for (std::size_t g = 0; g < chart.plot_groups.size() && g < kMaxPlotGroups; ++g) {
    const ChartPlotGroupRecord& group = chart.plot_groups[g];
    if (group_kind(chart, group) != "bar") continue;
    const ChartAxisRecord* category_axis = group_category_axis(chart.axis_list, group.axis_ids);
    // draw_value_axis writes a bar chart's category title above the plot, which needs this strip;
    // it is given once, however many groups ask for it.
    if (category_axis && has_text(category_axis->title)) extra_top = 18;
  }
  if (extra_top == 0 && find_secondary_value_axis(chart, true)) extra_top = 18;
  const double extra_right = find_secondary_value_axis(chart, false) ? 38 : 0;
  // Must come before the legend layout, which reads it to limit the height of a top or bottom
  // legend.
  if (any_axes) frame.vertical_reserve = 24 + extra_top + reserves.top + reserves.bottom;

  LegendLayout legend;
  legend.place = legend_place(chart);
  legend.reserves = chart.legend_overlay != true;
  const ChartView& legend_chart = chart;
  if (legend.place != LegendPlace::none) {
    const std::vector<LegendEntry> entries = legend_entries(legend_chart, SeriesBudget{});
    if (legend.place == LegendPlace::top || legend.place == LegendPlace::bottom) {
      lay_out_band_legend(legend, entries, legend_style, box, frame);
    } else {
      lay_out_side_legend(legend, entries, legend_style, chart, box, frame);
    }
  }

  const double plot_top = box.y + frame.title_band + legend.top_block;
  const double available = std::max(0.0, box.width - legend.left_space - legend.right_space);
  PlotRect rect;
  rect.x = box.x + legend.left_space + reserves.left;
  rect.y = std::min(box.y + box.height, extra_top + plot_top + reserves.top);
  // The width never falls below 24, even if the rectangle then leaves the box. A box 400 wide with
  // a left reserve of 40 and no right reserve, legend or secondary axis gives 400 - 40 - 9.5 =
  // 350.5.
  rect.w = std::max(24.0, available - reserves.left -
                              (legend.right_space > 0 ? reserves.right_beside_legend : reserves.right + 9.5) -
                              extra_right);
  rect.h = std::max(0.0, box.y + box.height - legend.bottom_block - reserves.bottom - rect.y);
  rect.left = reserves.left;
  const double bottom_limit = legend.bottom_limit.value_or(box.y + box.height);
  // Unlike rect, this area leaves out the axis reserves and extra_top, so only the title and
  // legend narrow it.
  const FreeArea free{box.x + std::min(legend.left_space, box.width), plot_top, available,
                      std::max(0.0, bottom_limit - plot_top)};

  for (const PlotGroupView& view : views) {
    if (sink.spent()) break;
    build_plot_geometry(sink, view, rect, free);
  }

  if (legend.place != LegendPlace::none) draw_legend(sink, legend, legend_style);
}

}  // namespace qo::drawingml
