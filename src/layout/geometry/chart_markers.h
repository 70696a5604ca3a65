#pragma once
// Marker shapes and path items shared by the line, radar and scatter plots.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/geometry/chart_items.h"

namespace qo::drawingml {

struct PathStroke {
  std::string color;
  double width = 0;
};

void draw_marker(ChartItemSink& sink, std::uint8_t symbol, double cx, double cy, double size, std::string_view color);
std::vector<ChartPathCommand> cross_path(double cx, double cy, double radius, double angle);
// One path item, unless the command list is empty or the budget is spent.
void emit_chart_path(ChartItemSink& sink, const chart_item::Bounds& bounds, std::vector<ChartPathCommand> commands,
                     std::string_view fill, const std::optional<PathStroke>& stroke);
// A pie slice (inner radius 0) or doughnut slice outline from angle a to b, as a polygon.
std::vector<ChartPathCommand> pie_slice_path(double cx, double cy, double outer, double inner, double a, double b);

}  // namespace qo::drawingml
