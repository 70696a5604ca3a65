#pragma once
// Axes of the plots: the value axis with its gridlines, tick labels, tick marks, lines and titles;
// the category names under the plot; the tick labels of an x-value axis.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "layout/geometry/plot_geometry.h"

namespace qo::drawingml {

void draw_value_axis(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect);
void draw_category_labels(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect, std::uint64_t n);
void draw_x_value_labels(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect, const AxisScale& x_scale);
void draw_gridline(ChartItemSink& sink, const PlotRect& rect, bool vertical, double position, double width);
double value_to_pixel(const AxisScale& scale, const PlotRect& rect, bool horizontal, double v);

// A tick label: the axis format when it applies, else a percent on a percent scale, else the
// default number text.
std::string tick_label_text(double v, std::optional<std::string_view> number_format, bool percent);

}  // namespace qo::drawingml
