/*
 * Rebuilds the ellipse from the arc's start point and angle, then chains cubic curves along it,
 * each starting where the previous one ended.
 */
#include "package/reader/drawing/geometry/geometry_arc.h"

#include <cmath>

namespace qo::reader {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kQuarterTurn = 1.5707963267948966;

}  // namespace

std::size_t append_arc_segments(const ArcSpec& arc, std::size_t room, drawingml::GeometryPath& out) {
  const double start = arc.start_angle / 60000.0 * kRadiansPerDegree;
  const double sweep = arc.sweep_angle / 60000.0 * kRadiansPerDegree;
  const double rx = std::fabs(arc.radius_x);
  const double ry = std::fabs(arc.radius_y);
  // The start point lies on the ellipse at the start angle, so going back by the radius along that
  // angle gives the centre.
  const double centre_x = arc.start_x - rx * std::cos(start);
  const double centre_y = arc.start_y - ry * std::sin(start);
  // A sweep of 6000000 is 100 degrees, giving ceil(1.11) = 2 segments of 50 degrees each.
  const double turns = std::ceil(std::fabs(sweep) / kQuarterTurn);
  const std::size_t segments = turns < 1.0 ? 1 : static_cast<std::size_t>(turns);
  const double step = sweep / static_cast<double>(segments);
  // Handle length relative to the radius, about 0.552 for a quarter turn. It takes the sign of the
  // step, so a negative sweep turns the handles round too.
  const double k = std::tan(step * 0.25) * 1.3333333333333333;
  double x0 = arc.start_x;
  double y0 = arc.start_y;
  std::size_t appended = 0;
  // When the room runs out the arc simply ends early, at the last whole segment.
  for (std::size_t i = 0; i < segments && appended < room; ++i, ++appended) {
    const double a0 = static_cast<double>(i) * step + start;
    const double a1 = step + a0;
    const double x1 = centre_x + rx * std::cos(a1);
    const double y1 = centre_y + ry * std::sin(a1);
    out.push_back(drawingml::geometry_path::Cubic{x0 + (-rx * std::sin(a0)) * k, y0 + (std::cos(a0) * ry) * k,
                                                  x1 - (std::sin(a1) * -rx) * k, y1 - (ry * std::cos(a1)) * k,
                                                  x1, y1});
    x0 = x1;
    y0 = y1;
  }
  return appended;
}

}  // namespace qo::reader
