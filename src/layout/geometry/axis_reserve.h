#pragma once
// The room the axes of a plot group need around the plot, measured without drawing.
#include "layout/geometry/chart_view.h"

namespace qo::drawingml {

struct AxisReserves {
  double left = 14.1;
  double top = 4.6;
  double right = 4.6;
  double bottom = 14.1;
  double right_beside_legend = 0;
};

AxisReserves reserve_axis_space(const PlotGroupView* view, double chart_width);

}  // namespace qo::drawingml
