/*
 * Draws bars or columns category by category, with the category name first and then each series'
 * rectangle and data label. The kind "bar" runs horizontally; other kinds make upright columns,
 * using the same slots along the other side of the plot. Clustered series stand side by side,
 * while stacked ones share a slot and build up from running sums kept per category. The item count
 * before and after each bar tells whether it emitted anything, which limits long runs of bars that
 * draw nothing.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "common/white_space.h"
#include "layout/geometry/chart_axes.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"
#include "layout/geometry/data_labels.h"
#include "layout/geometry/plot_geometry.h"
#include "layout/geometry/plot_support.h"

namespace qo::drawingml {
namespace {

struct BarLabelPlacement {
  double along = 1;  // fraction of the bar from its base
  // Positive values move the label right on a horizontal bar and up on a column, whichever way the
  // bar itself runs.
  double offset = 3;
};

// Missing settings and unknown positions put the label just beyond the bar's end. For inEnd the
// offset is negative, pulling it back from there.
BarLabelPlacement bar_label_placement(const ChartDataLabelsView* settings) {
  const std::optional<std::string_view> position = settings ? settings->position : std::nullopt;
  if (position == "ctr") return {0.5, 0};
  if (position == "inEnd") return {1, -3};
  if (position == "inBase") return {0, 3};
  return {1, 3};
}

// The category's name under a column or left of a bar, one text per line.
void draw_bar_category_label(ChartItemSink& sink, std::string_view name, bool horizontal, const PlotRect& rect,
                             double band_start, double band_width, const ChartTextStyle& style) {
  const double s = style.size;
  const double line_height = 1.2 * s;
  const double feeds = static_cast<double>(std::count(name.begin(), name.end(), '\n'));
  // Beside a bar the block of lines is centred on the band: three lines at size 10 raise the first
  // baseline by 0.5 * 12 * 2 = 12. Under a column the first line has a fixed place and later ones
  // follow below.
  const double first_baseline = horizontal
                                    ? rect.y + band_start + 0.5 * band_width + 0.25 * s - 0.5 * line_height * feeds
                                    : rect.y + rect.h + 0.6 * s + 7 + 0.75 * s;
  // A column name keeps 2 units free on each side of its band, so a band of 4 or less has no room
  // for it.
  if (!horizontal && !(band_width - 4 > 0)) return;
  std::string_view rest = name;
  for (double k = 0; !sink.spent(); k += 1) {
    const std::size_t feed = rest.find('\n');
    const std::string_view line = trim_white_space(rest.substr(0, feed));
    // A blank line emits nothing, but k still advances, so the lines after it keep their places.
    if (!line.empty()) {
      if (horizontal) {
        const double c = static_cast<double>(chart_char_count(line));
        // Half the size per character plus spacing between characters only: 4 characters at size
        // 10 with spacing 1 take 20 + 3 = 23. The text is then placed to end a fixed gap left of
        // the plot.
        const double width = 0.5 * s * c + style.letter_spacing * std::max(0.0, c - 1);
        if (width > 0) {
          emit_chart_text(sink, line, rect.x - (0.6 * s + 7) - width, first_baseline + line_height * k, width, style,
                          false);
        }
      } else {
        emit_chart_text(sink, line, rect.x + band_start + 2, first_baseline + line_height * k, band_width - 4, style,
                        true);
      }
    }
    if (feed == std::string_view::npos) break;
    rest = rest.substr(feed + 1);
  }
}

}  // namespace

void build_bar_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect) {
  if (view.series.empty()) return;
  const std::uint64_t n = category_count(view.series);
  if (n == 0) return;
  draw_value_axis(sink, view, rect);
  const AxisScale& scale = value_axis_scale(view);
  const bool horizontal = view.kind == "bar";
  const BarSlotMetrics slots = bar_slot_metrics(view, n, horizontal ? rect.h : rect.w);
  const ChartTextStyle style = category_axis_label_style(view);
  const ChartGrouping grouping = resolve_grouping(view);
  const bool clustered = grouping == ChartGrouping::clustered;
  const bool flipped = categories_flipped(view);
  const CategoryLabelIndex names(view.series);

  for (std::uint64_t i = 0; i < n && !sink.spent(); ++i) {
    const double band_start = static_cast<double>(category_position(i, n, flipped)) * slots.band_width;
    draw_bar_category_label(sink, names.text(i), horizontal, rect, band_start, slots.band_width, style);
    // The category's stacks, series by series, as stack_category gives them.
    double positive = 0;
    double negative = 0;
    double share_total = 0;
    // Percent shares need the sum of magnitudes over all series before the first one can be
    // placed.
    if (grouping == ChartGrouping::percent_stacked) {
      for (const SeriesView& series : view.series) share_total += std::fabs(plotted_value(series, i));
    }
    // Filled by the first label that reads it and reused for the rest of this category.
    std::optional<double> total;
    for (std::uint64_t j = 0; j < view.series.size(); ++j) {
      const SeriesView& series = view.series[j];
      const std::uint64_t before = sink.remaining_items;
      StackEntry entry{0.0, plotted_value(series, i)};
      if (!clustered) {
        if (grouping == ChartGrouping::percent_stacked) {
          entry.top = share_total > 0 ? entry.top / share_total : 0.0;
        }
        // With nothing to share out, the bar has zero length and sits at the top of the positive
        // stack.
        if (grouping == ChartGrouping::percent_stacked && !(share_total > 0)) {
          entry = {positive, positive};
        } else {
          // Positive and negative values stack apart from zero: 3, -2 and 4 give 0 to 3, 0 to -2
          // and 3 to 7. The reference updates the chosen sum for the next series.
          double& sum = entry.top < 0 ? negative : positive;
          entry = {sum, sum + entry.top};
          sum = entry.top;
        }
      }
      const double o = band_start + slots.cluster_offset + (clustered ? static_cast<double>(j) * slots.series_step : 0.0);
      // The fractions are limited to the axis, so a base of 0 below its range starts the bar at
      // the axis end.
      const double fb = value_fraction(scale, entry.base);
      const double ft = value_fraction(scale, entry.top);
      const ChartDataLabelsView* settings = effective_label_settings(series, i);
      const BarLabelPlacement placement = bar_label_placement(settings);
      double anchor_x = 0;
      double anchor_y = 0;
      double label_width = 48;
      if (horizontal) {
        const double x0 = rect.x + fb * rect.w;
        const double x1 = rect.x + ft * rect.w;
        if (slots.bar_width > 0 && x1 != x0) {
          sink.emit(chart_item::Rect{point_fill_colour(series, i, j), std::min(x0, x1), rect.y + o, std::fabs(x1 - x0),
                                     slots.bar_width});
        }
        anchor_x = x0 + (x1 - x0) * placement.along + placement.offset;
        anchor_y = rect.y + o + slots.bar_width;
      } else {
        const double y0 = rect.y + (1 - fb) * rect.h;
        const double y1 = rect.y + (1 - ft) * rect.h;
        if (slots.bar_width > 0) {
          // A column is at least 1 high, so a zero value still shows as a thin line; a horizontal
          // bar of zero length is left out.
          sink.emit(chart_item::Rect{point_fill_colour(series, i, j), rect.x + o, std::min(y0, y1), slots.bar_width,
                                     std::max(std::fabs(y1 - y0), 1.0)});
        }
        label_width = std::max(slots.bar_width, 32.0);
        // Widens the label to at least 32 and centres it on the column: for a column 20 wide it
        // starts 6 to the left.
        anchor_x = rect.x + o + 0.5 * (slots.bar_width - label_width);
        anchor_y = y0 + (y1 - y0) * placement.along - placement.offset;
      }
      if (shows_any_part(settings) || has_custom_label(series, i)) {
        if (!total && label_reads_total(series, i)) {
          double sum = 0;
          for (const SeriesView& other : view.series) sum += std::fabs(plotted_value(other, i));
          total = sum;
        }
        draw_data_label(sink, view, series, j, i, anchor_x, anchor_y, label_width, total.value_or(0.0), !horizontal);
      }
      // Bars of zero length without labels emit nothing; such visits draw on an allowance of
      // their own, so that a long run of them ends like an exhausted item budget.
      if (sink.remaining_items == before) {
        // Testing for 0 before the decrement keeps a used-up allowance from being counted down
        // again. The counter lives in the sink, so it carries on across categories, and running
        // out ends the whole plot.
        if (sink.silent_visits_left == 0) return;
        if (--sink.silent_visits_left == 0) return;
      }
    }
  }
}

}  // namespace qo::drawingml
