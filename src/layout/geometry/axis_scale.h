#pragma once
// Axis scales: the range, step and kind of a value or x-value axis, its tick values, and the
// fraction of the axis a value sits at.
#include <optional>
#include <vector>

#include "layout/geometry/chart_view.h"

namespace qo::drawingml {

enum class ChartGrouping : std::uint8_t { clustered, stacked, percent_stacked };

// The plot group's grouping, else the first series', else clustered.
ChartGrouping resolve_grouping(const PlotGroupView& view);

// The value scale of the group, computed on first use and kept in the view.
const AxisScale& value_axis_scale(const PlotGroupView& view);
AxisScale compute_value_axis_scale(const PlotGroupView& view);
AxisScale x_axis_scale(const PlotGroupView& view, double plot_width);
std::vector<double> axis_tick_values(const AxisScale& scale, bool unit_set, double unit);
double value_fraction(const AxisScale& scale, double v);
// The fraction without the reversal.
double unreversed_fraction(const AxisScale& scale, double v);

}  // namespace qo::drawingml
