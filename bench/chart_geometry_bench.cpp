// Chart geometry stays bounded where texts and counts are large: category names of one long
// series behind 1023 empty ones, and 200000 data labels sharing a 1 MB format code, separator
// and series name. Each must finish within a second, with memory flat in the label count.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "layout/geometry/chart_axes.h"
#include "layout/geometry/chart_text.h"
#include "layout/geometry/data_labels.h"

namespace {

using qo::bench::best_seconds;
namespace dml = qo::drawingml;

class CountingEmitter : public dml::ChartItemEmitter {
 public:
  void emit_chart_item(dml::ChartItem) override { ++count; }
  std::uint64_t count = 0;
};

dml::PlotGroupView view_of(const std::vector<dml::ChartSeriesRecord>& series) {
  dml::PlotGroupView view;
  view.kind = "column";
  dml::SeriesBudget budget;
  view.series = dml::collect_group_series(series, budget);
  view.base_style = dml::chart_text_style({}, 10, 400);
  return view;
}

double time_category_labels() {
  const std::vector<std::string> blank_names(10000000);
  std::vector<dml::ChartSeriesRecord> series(1024);
  series.back().categories = blank_names;
  const dml::PlotGroupView view = view_of(series);
  return best_seconds([&] {
    CountingEmitter emitter;
    dml::ChartItemSink sink(emitter);
    dml::draw_category_labels(sink, view, {0, 0, 400, 300, 30}, blank_names.size());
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
    sink.remaining_items = UINT64_MAX;
    for (int label = 0; label < 200000; ++label) {
      dml::draw_data_label(sink, view, view.series[0], 0, 0, 10, 100, 48, 42, true);
    }
    return emitter.count == 200000;
  });
}

}  // namespace

int main() {
  const double names = time_category_labels();
  const double labels = time_data_labels();
  std::printf("category labels of 10^7 blank names behind 1023 empty series: %.4f s\n", names);
  std::printf("200000 data labels sharing 1 MB format, separator and name: %.4f s\n", labels);
  return names >= 0 && names < 1 && labels >= 0 && labels < 1 ? 0 : 1;
}
