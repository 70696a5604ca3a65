// Chart geometry stays bounded where texts and counts are large: category names of one long
// series behind 1023 empty ones; 200000 data labels sharing a 1 MB format code, separator and
// series name; a filled radar of 1024 series x 8192 categories; a scatter group of 64 series x
// 200000 points without lines or markers; a bar group of 1023 empty series and one of 10^6
// blank categories with zero values. Each must finish within a second.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "layout/geometry/chart_axes.h"
#include "layout/geometry/chart_text.h"
#include "layout/geometry/data_labels.h"
#include "layout/geometry/plot_geometry.h"

namespace {

using qo::bench::best_seconds;
namespace dml = qo::drawingml;

// Each time_ function builds one oversized chart group from local records, turns it into a view
// with view_of and times drawing it into a sink whose emitter counts the items and keeps none. The
// label cases also check that count, and a wrong one turns the result into -1 through
// best_seconds; the plot cases are judged by time alone. main runs all five, prints them, and
// fails when any result is negative or not below one second.
class CountingEmitter : public dml::ChartItemEmitter {
 public:
  void emit_chart_item(dml::ChartItem) override { ++count; }
  std::uint64_t count = 0;
};

// The budget is new for each call, so groups do not share an allowance. No group record is set
// here; the radar and scatter cases attach their own afterwards to choose a style.
dml::PlotGroupView view_of(const std::vector<dml::ChartSeriesRecord>& series, std::string_view kind = "column") {
  dml::PlotGroupView view;
  view.kind = kind;
  dml::SeriesBudget budget;
  view.series = dml::collect_group_series(series, budget);
  view.base_style = dml::chart_text_style({}, 10, 400);
  return view;
}

double time_category_labels() {
  const std::vector<std::string> blank_names(10000000);
  std::vector<dml::ChartSeriesRecord> series(1024);
  // Only the last of the 1024 records has categories, so the names can be found only after passing
  // the 1023 empty ones.
  series.back().categories = blank_names;
  const dml::PlotGroupView view = view_of(series);
  return best_seconds([&] {
    CountingEmitter emitter;
    dml::ChartItemSink sink(emitter);
    dml::draw_category_labels(sink, view, {0, 0, 400, 300, 30}, blank_names.size());
    // Blank names must draw nothing: a single emitted item makes the round fail.
    return emitter.count == 0;
  });
}

double time_data_labels() {
  const std::string code = "\"" + std::string(1 << 20, 'x') + "\"0.00";
  const std::string separator(1 << 20, ' ');
  const std::string name(1 << 20, 'n');
  const std::vector<std::string> categories = {"Q1"};
  const std::vector<double> values = {42};
  std::vector<dml::ChartSeriesRecord> series(1);
  series[0].name = name;
  series[0].categories = categories;
  series[0].values = values;
  series[0].data_labels = dml::ChartDataLabelsView{.separator = separator,
                                                   .number_format = code,
                                                   .show_value = true,
                                                   .show_category_name = true,
                                                   .show_series_name = true,
                                                   .show_percent = {},
                                                   .show_legend_key = {},
                                                   .show_bubble_size = {}};
  const dml::PlotGroupView view = view_of(series);
  return best_seconds([&] {
    CountingEmitter emitter;
    dml::ChartItemSink sink(emitter);
    // Lifts the sink's item allowance, so that it does not stop the labels before the 200000 that
    // the check below expects.
    sink.remaining_items = UINT64_MAX;
    // The same label is drawn every time. Copying its three texts of 1 MB for each one would move
    // about 600 GB, so the time limit holds only if that work is shared or cut short.
    for (int label = 0; label < 200000; ++label) {
      dml::draw_data_label(sink, view, view.series[0], 0, 0, 10, 100, 48, 42, true);
    }
    return emitter.count == 200000;
  });
}

// One plot group drawn into a counting sink.
double time_plot(const dml::PlotGroupView& view) {
  return best_seconds([&] {
    CountingEmitter emitter;
    dml::ChartItemSink sink(emitter);
    dml::build_plot_geometry(sink, view, {0, 0, 400, 300, 30}, {0, 0, 400, 300});
    return true;
  });
}

double time_filled_radar() {
  std::vector<double> values(8192);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 17);
  std::vector<dml::ChartSeriesRecord> series(1024);
  for (auto& s : series) s.values = values;
  dml::ChartPlotGroupRecord group;
  group.radar_style = "filled";
  dml::PlotGroupView view = view_of(series, "radar");
  // The view keeps a pointer to the local record, which stays alive until time_plot has returned.
  view.group = &group;
  return time_plot(view);
}

double time_plain_scatter() {
  std::vector<double> xs(200000);
  std::vector<double> ys(200000);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = static_cast<double>(i);
    ys[i] = static_cast<double>(i % 101);
  }
  std::vector<dml::ChartSeriesRecord> series(64);
  for (auto& s : series) {
    s.x_values = xs;
    s.values = ys;
  }
  dml::ChartPlotGroupRecord group;
  group.scatter_style = "none";
  dml::PlotGroupView view = view_of(series, "scatter");
  view.group = &group;
  return time_plot(view);
}

double time_silent_bars() {
  const std::vector<std::string> blank(1000000);
  const std::vector<double> zeros(1000000, 0.0);
  std::vector<dml::ChartSeriesRecord> series(1024);
  // As with the category labels, the data sits in the last record only, here with a zero value for
  // each blank category.
  series.back().categories = blank;
  series.back().values = zeros;
  return time_plot(view_of(series, "bar"));
}

}  // namespace

int main() {
  const double names = time_category_labels();
  const double labels = time_data_labels();
  std::printf("category labels of 10^7 blank names behind 1023 empty series: %.4f s\n", names);
  std::printf("200000 data labels sharing 1 MB format, separator and name: %.4f s\n", labels);
  const double radar = time_filled_radar();
  const double scatter = time_plain_scatter();
  const double bars = time_silent_bars();
  std::printf("filled radar, 1024 series x 8192 categories: %.4f s\n", radar);
  std::printf("scatter, 64 series x 200000 points, no lines or markers: %.4f s\n", scatter);
  std::printf("bar group, 1023 empty series and 10^6 blank zero bars: %.4f s\n", bars);
  bool ok = true;
  // A failed check arrives as -1, hence the lower bound: 0.4 passes, while -1 and 1.2 both fail
  // the run.
  for (double seconds : {names, labels, radar, scatter, bars}) ok = ok && seconds >= 0 && seconds < 1;
  return ok ? 0 : 1;
}
