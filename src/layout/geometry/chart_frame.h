#pragma once
// The chart as a whole: background, title, legend and the plot rectangle around the plots of its
// plot groups. The page builder calls `build_chart_geometry` once per placed chart.
#include <vector>

#include "layout/geometry/chart_view.h"

namespace qo::drawingml {

inline constexpr std::size_t kMaxPlotGroups = 64;

struct ChartBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

void build_chart_geometry(const ChartView& chart, ChartBox box, ChartItemSink& sink);

// One view per plot group drawn (the first 64), or one made from the chart's own series.
std::vector<PlotGroupView> make_plot_group_views(const ChartView& chart);

}  // namespace qo::drawingml
