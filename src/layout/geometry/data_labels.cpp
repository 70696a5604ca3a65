/*
 * Builds the text of a data label from its enabled parts and draws it line by line into the sink.
 * place_point_label picks an anchor from the marker size and label position, then hands over to
 * draw_data_label, which can also be called directly with a ready anchor. The label text is
 * collected as spans over borrowed or locally owned strings, so those strings must stay in place
 * until the last line is emitted.
 */
#include "layout/geometry/data_labels.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/json/number_text.h"
#include "layout/geometry/chart_number_format.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"
#include "layout/geometry/label_lines.h"

namespace qo::drawingml {
namespace {

bool flag(const std::optional<bool>& value) { return value.value_or(false); }

// Owned texts of one label's short parts; the spans view them, so they must not move.
struct LabelParts {
  // Each string is filled before its span is pushed and must not be assigned again afterwards.
  std::string category_number;
  std::string value_number;
  std::string percent;
  std::string bubble;
};

}  // namespace

bool shows_any_part(const ChartDataLabelsView* settings) {
  return settings && (flag(settings->show_value) || flag(settings->show_category_name) ||
                      flag(settings->show_series_name) || flag(settings->show_percent) ||
                      flag(settings->show_bubble_size));
}

bool has_custom_label(const SeriesView& series, std::uint64_t i) {
  const ChartPointRecord* point = find_point_record(series, i);
  return point && point->label_text;
}

const ChartDataLabelsView* effective_label_settings(const SeriesView& series, std::uint64_t i) {
  // A point's own settings replace those of the series as a whole; nothing is merged here. The
  // returned pointer leads into the chart's records.
  if (const ChartPointRecord* point = find_point_record(series, i); point && point->label_settings) {
    return &*point->label_settings;
  }
  return series.series->data_labels ? &*series.series->data_labels : nullptr;
}

void draw_data_label(ChartItemSink& sink, const PlotGroupView& view, const SeriesView& series,
                     std::uint64_t series_index, std::uint64_t i, double x, double y, double width, double total,
                     bool centered) {
  const std::optional<double> value = series_value_at(series, i);
  // A point without a value gets no label, not even its custom text.
  if (!value) return;
  const double v = *value;
  const ChartPointRecord* point = find_point_record(series, i);
  const ChartDataLabelsView* settings =
      point && point->label_settings ? &*point->label_settings
                                     : (series.series->data_labels ? &*series.series->data_labels : nullptr);
  // Past this test either a custom text exists or `settings` is not null, which the branch below
  // relies on when it dereferences `settings`.
  if (!(point && point->label_text) && !shows_any_part(settings)) return;
  ChartLabelCache& cache = sink.label_cache();

  static constexpr std::string_view kMinus = "-";
  static constexpr std::string_view kPercent = "%";
  LabelParts owned;
  std::vector<LabelSpan> spans;
  if (point && point->label_text) {
    spans.push_back({*point->label_text, true});
  } else {
    const std::string_view separator = settings->separator.value_or(", ");
    bool first_part = true;
    // Puts the separator before every part but the first, so it must run only once a part is
    // certain to follow.
    const auto next_part = [&] {
      if (!first_part) spans.push_back({separator, true});
      first_part = false;
    };
    if (flag(settings->show_series_name) && series.series->name) {
      next_part();
      spans.push_back({*series.series->name, true});
    }
    if (flag(settings->show_category_name)) {
      next_part();
      const CategoryLabelIndex& names = cache.names(view.series);
      if (const std::optional<std::string_view> name = names.find(i)) {
        spans.push_back({*name, true});
      } else {
        owned.category_number = names.text(i);
        spans.push_back({owned.category_number});
      }
    }
    if (flag(settings->show_value)) {
      next_part();
      std::optional<FormattedNumber> formatted;
      if (settings->number_format) {
        // Only the first 120 characters of a line show, so a wider integer part is cut short.
        formatted = apply_number_format(cache.format(*settings->number_format), v, kChartTextMaxChars + 1);
      }
      if (formatted) {
        if (formatted->minus) spans.push_back({kMinus, true});
        spans.push_back({*formatted->prefix, true});
        // `formatted` ends with this block, so the number moves to `owned` before a span views it.
        owned.value_number = std::move(formatted->number);
        spans.push_back({owned.value_number});
        spans.push_back({*formatted->suffix, true});
        if (formatted->percent) spans.push_back({kPercent, true});
      } else {
        owned.value_number = default_number_text(v);
        spans.push_back({owned.value_number});
      }
    }
    if (flag(settings->show_percent)) {
      next_part();
      // A total of zero or less shows as 0% instead of dividing by it.
      owned.percent = format_percent(total > 0 ? v / total : 0.0);
      spans.push_back({owned.percent});
    }
    if (flag(settings->show_bubble_size)) {
      next_part();
      const auto& sizes = series.series->bubble_sizes;
      const double b = i < sizes.size() && std::isfinite(sizes[i]) && sizes[i] > 0 ? sizes[i] : 0.0;
      owned.bubble = default_number_text(b);
      spans.push_back({owned.bubble});
    }
    // Reached with no part when only the series name is asked for and the series has none; the
    // legend key is then not drawn either.
    if (first_part) return;
  }

  if (settings && flag(settings->show_legend_key) && !sink.spent()) {
    sink.emit(chart_item::Rect{point_fill_colour(series, i, series_index), x - 10, y - 7, 7, 7});
  }
  const ChartTextStyle style = chart_text_style(settings ? merged_over(settings->text, view.text) : view.text, 10, 400);
  const double step = 1.2 * style.size;
  const double lines = static_cast<double>(count_label_lines(cache, spans));
  // Spreads the baselines evenly around `y`, which is why the lines are counted before drawing.
  // Three lines at size 10 have a step of 12 and land at y - 12, y and y + 12.
  const double first_baseline = y - (lines - 1) * step / 2;
  for_each_label_line(cache, spans, [&](std::uint64_t k, std::string_view line) {
    emit_chart_text(sink, line, x, first_baseline + static_cast<double>(k) * step, width, style, centered);
    return !sink.spent();
  });
}

void place_point_label(ChartItemSink& sink, const PlotGroupView& view, const SeriesView& series,
                       std::uint64_t series_index, std::uint64_t i, double px, double py, double marker_size,
                       double total) {
  const ChartDataLabelsView* settings = effective_label_settings(series, i);
  if (!shows_any_part(settings) && !has_custom_label(series, i)) return;  // no label to place
  // The size must come from the same merge and defaults as in draw_data_label, or the vertical
  // offsets below would not suit the drawn text.
  const double s = chart_text_style(settings ? merged_over(settings->text, view.text) : view.text, 10, 400).size;
  const double off = 0.5 * marker_size + 3;
  const std::optional<std::string_view> position = settings ? settings->position : std::nullopt;
  // An unset or unrecognised position puts the label to the right. With a marker of 6 and size 10
  // at point (100, 50), `off` is 6 and the anchor is (106, 53.5).
  double x = px + off;
  double y = py + 0.35 * s;
  bool centered = false;
  // The label box is 48 wide, so starting at px - 24 centres it on the point. For the same example
  // "t" gives y = 41.5 and "b" gives 63.5, while "l" starts at x = 46 so that the box ends `off`
  // before the point.
  if (position == "ctr") {
    x = px - 24;
    centered = true;
  } else if (position == "t") {
    x = px - 24;
    y = py - off - 0.25 * s;
    centered = true;
  } else if (position == "b") {
    x = px - 24;
    y = py + off + 0.75 * s;
    centered = true;
  } else if (position == "l") {
    x = px - off - 48;
    centered = true;
  }
  draw_data_label(sink, view, series, series_index, i, x, y, 48, total, centered);
}

}  // namespace qo::drawingml
