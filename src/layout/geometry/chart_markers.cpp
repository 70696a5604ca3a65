/*
 * Builds marker shapes and pie slices as closed polygons and hands the markers to a sink.
 * draw_marker chooses a shape by symbol code, gets its outline from closed_polygon, cross_path or
 * regular_polygon_path, and passes it to emit_chart_path, which wraps it in a path item. The
 * square skips that route and goes out as a rectangle. The path builders only compute and return
 * commands, so the sink and its budget matter to the two emitting functions alone. Round shapes
 * are approximated by straight segments.
 */
#include "layout/geometry/chart_markers.h"

#include <algorithm>
#include <cmath>

#include "common/json/number_text.h"
#include "layout/geometry/chart_series.h"

namespace qo::drawingml {
namespace {

constexpr double kMarkerPi = 3.141592653589793;
constexpr double kMarkerTwoPi = 6.283185307179586;

std::vector<ChartPathCommand> closed_polygon(const std::vector<std::pair<double, double>>& points) {
  std::vector<ChartPathCommand> path;
  path.reserve(points.size() + 1);
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (k == 0) {
      path.emplace_back(geometry_path::Move{points[k].first, points[k].second});
    } else {
      path.emplace_back(geometry_path::Line{points[k].first, points[k].second});
    }
  }
  path.emplace_back(geometry_path::Close{});
  return path;
}

}  // namespace

std::vector<ChartPathCommand> cross_path(double cx, double cy, double radius, double angle) {
  // The twelve corners run in order round a plus whose arms are 0.6 wide and reach 1 from the
  // centre, so joining neighbours traces the outline without crossing it.
  static constexpr double kUnit[12][2] = {{-0.3, -1}, {0.3, -1}, {0.3, -0.3}, {1, -0.3},  {1, 0.3},   {0.3, 0.3},
                                          {0.3, 1},   {-0.3, 1}, {-0.3, 0.3}, {-1, 0.3}, {-1, -0.3}, {-0.3, -0.3}};
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  std::vector<std::pair<double, double>> points;
  for (const auto& [gx, gy] : kUnit) points.emplace_back(cx + radius * (gx * c - gy * s), cy + radius * (gy * c + gx * s));
  return closed_polygon(points);
}

void emit_chart_path(ChartItemSink& sink, const chart_item::Bounds& bounds, std::vector<ChartPathCommand> commands,
                     std::string_view fill, const std::optional<PathStroke>& stroke) {
  if (commands.empty() || sink.spent()) return;
  chart_item::Path path;
  path.commands = std::move(commands);
  path.fill = std::string(fill);
  if (stroke) {
    path.stroke = stroke->color;
    path.stroke_width = stroke->width;
  }
  path.bounds = bounds;
  sink.emit(std::move(path));
}

void draw_marker(ChartItemSink& sink, std::uint8_t symbol, double cx, double cy, double size, std::string_view color) {
  const double e = size / 2;
  std::vector<ChartPathCommand> path;
  switch (symbol) {
    case kMarkerSquare:
      // This case returns before the shared emit_chart_path call, so it has to test the budget
      // itself. The size test also rejects NaN.
      if (size > 0 && !sink.spent()) sink.emit(chart_item::Rect{std::string(color), cx - e, cy - e, size, size});
      return;
    case kMarkerDash:
      // The dash is as wide as the marker and a quarter as high: size 8 gives e = 4 and a bar 8 by
      // 2.
      path = closed_polygon({{cx - e, cy - e / 4}, {cx + e, cy - e / 4}, {cx + e, cy + e / 4}, {cx - e, cy + e / 4}});
      break;
    case kMarkerDiamond:
      // Starting at minus a quarter turn puts the first corner at (cx, cy - e), so the four
      // corners lie on the axes and form a diamond instead of an upright square.
      path = regular_polygon_path(cx, cy, e, 4, -kMarkerPi / 2);
      break;
    case kMarkerDot:
      path = regular_polygon_path(cx, cy, e / 2, 24, 0);
      break;
    case kMarkerPlus:
      path = cross_path(cx, cy, e, 0);
      break;
    case kMarkerStar: {
      std::vector<std::pair<double, double>> points;
      for (int j = 0; j < 10; ++j) {
        // Ten corners lie 36 degrees apart, the even ones at the full radius as tips and the odd
        // ones at 0.42 of it as notches.
        const double angle = j * kMarkerPi / 5 - kMarkerPi / 2;
        const double radius = j % 2 == 0 ? e : 0.42 * e;
        points.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
      }
      path = closed_polygon(points);
      break;
    }
    case kMarkerTriangle:
      path = regular_polygon_path(cx, cy, e, 3, -kMarkerPi / 2);
      break;
    case kMarkerX:
      path = cross_path(cx, cy, e, kMarkerPi / 4);
      break;
    case kMarkerAuto:
    case kMarkerNone:
    case kMarkerCircle:
      path = regular_polygon_path(cx, cy, e, 24, 0);
      break;
    default:
      return;  // 255 and codes no marker name gives
  }
  // The bounds are the nominal size by size box for every shape that gets here, even the dot and
  // the dash, which fill only part of it.
  emit_chart_path(sink, {cx - e, cy - e, size, size}, std::move(path), color, std::nullopt);
}

std::vector<ChartPathCommand> pie_slice_path(double cx, double cy, double outer, double inner, double a, double b) {
  // A full turn gets 48 segments and a shorter sweep its share, never fewer than 2: a quarter turn
  // gives 12. The absolute value lets b lie below a, in which case step is negative and the arc
  // runs the other way.
  const std::uint64_t n = std::max<std::uint64_t>(2, json::trunc_sat_u64(std::ceil(std::fabs(b - a) / kMarkerTwoPi * 48)));
  std::vector<ChartPathCommand> path;
  // The extra 3 covers the commands besides the arc steps: move, first line and close for a pie,
  // or move, the line to the inner arc and close for a doughnut. The cap limits only this first
  // reservation; the vector can still grow past it.
  path.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(n, 1 << 16)) * (inner > 0 ? 2 : 1) + 3);
  const auto at = [&](double radius, double t) { return std::pair{cx + radius * std::cos(t), cy + radius * std::sin(t)}; };
  const double step = (b - a) / static_cast<double>(n);
  if (inner > 0) {
    const auto [x, y] = at(outer, a);
    path.emplace_back(geometry_path::Move{x, y});
  } else {
    path.emplace_back(geometry_path::Move{cx, cy});
    const auto [x, y] = at(outer, a);
    path.emplace_back(geometry_path::Line{x, y});
  }
  for (std::uint64_t u = 1; u <= n; ++u) {
    const auto [x, y] = at(outer, a + static_cast<double>(u) * step);
    path.emplace_back(geometry_path::Line{x, y});
  }
  if (inner > 0) {
    const auto [x, y] = at(inner, b);
    path.emplace_back(geometry_path::Line{x, y});
    // The inner arc runs back from b to a so that the outline does not cross itself. The point at
    // b is already written, hence the start at n - 1; testing before the decrement lets the
    // unsigned k reach 0 and stop. Close then draws the edge back to the outer start.
    for (std::uint64_t k = n; k-- > 0;) {
      const auto [ix, iy] = at(inner, a + static_cast<double>(k) * step);
      path.emplace_back(geometry_path::Line{ix, iy});
    }
  }
  path.emplace_back(geometry_path::Close{});
  return path;
}

}  // namespace qo::drawingml
