#pragma once
// The plot of one plot group: dispatch by chart kind, and what the plot routines share (category
// order, slots of bar-like charts, stacking).
#include <cstdint>
#include <string_view>
#include <vector>

#include "layout/geometry/axis_scale.h"
#include "layout/geometry/chart_markers.h"
#include "layout/geometry/chart_view.h"

namespace qo::drawingml {

struct PlotRect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  double left = 0;  // the left axis reserve handed over with the rectangle
};

struct FreeArea {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
};

struct BarSlotMetrics {
  double band_width = 0;
  double bar_width = 0;
  double cluster_offset = 0;
  double series_step = 0;
};

struct StackEntry {
  double base = 0;
  double top = 0;
};

void build_plot_geometry(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect, const FreeArea& free);

BarSlotMetrics bar_slot_metrics(const PlotGroupView& view, std::uint64_t n, double extent);
std::vector<StackEntry> stack_category(const PlotGroupView& view, std::uint64_t i);

// Categories run backwards when the category axis is reversed, exclusive-or the kind is "bar".
bool categories_flipped(const PlotGroupView& view);
std::uint64_t category_position(std::uint64_t i, std::uint64_t n, bool flipped);

// The plot routines the dispatch chooses from.
void build_pie_plot(ChartItemSink& sink, const PlotGroupView& view, const FreeArea& free);
void build_bar_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect);
void build_area_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect);
void build_surface_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect);
void build_radar_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect, const FreeArea& free);
void build_scatter_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect);
void build_bubble_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect);
void build_stock_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect);
void build_line_chart(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect);

}  // namespace qo::drawingml
