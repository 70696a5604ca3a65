#include "layout/geometry/plot_geometry.h"

// The plot routines draw nothing yet; the frame, axes and labels around them are complete.
namespace qo::drawingml {

void build_pie_plot(ChartItemSink&, const PlotGroupView&, const FreeArea&) {}
void build_bar_plot(ChartItemSink&, const PlotGroupView&, const PlotRect&) {}
void build_area_plot(ChartItemSink&, const PlotGroupView&, const PlotRect&) {}
void build_surface_plot(ChartItemSink&, const PlotGroupView&, const PlotRect&) {}
void build_radar_plot(ChartItemSink&, const PlotGroupView&, const PlotRect&, const FreeArea&) {}
void build_scatter_plot(ChartItemSink&, const PlotGroupView&, const PlotRect&) {}
void build_bubble_plot(ChartItemSink&, const PlotGroupView&, const PlotRect&) {}
void build_stock_plot(ChartItemSink&, const PlotGroupView&, const PlotRect&) {}
void build_line_chart(ChartItemSink&, const PlotGroupView&, const PlotRect&) {}

}  // namespace qo::drawingml
