/*
 * Turns outlines in box units into geometry path commands, dividing each coordinate by a scale on
 * the way out. Point lists go through polyline_commands, curved outlines through a
 * PresetPathBuilder, which keeps its current point undivided. append_arc_to derives the ellipse's
 * centre from that point, so a move or line must bring the builder to the arc's start first.
 */
#include "model/drawing/presets/preset_path_builder.h"

#include <algorithm>

namespace qo::drawingml::presets {
namespace {

constexpr double scale_cap = 1e12;
constexpr double quarter_turn = guide::pi / 2;

double round_half_away(double x) { return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

// The parametric angle of the ellipse point seen at the visual angle `angle`, in the turn
// nearest to it.
double parametric_angle(double angle, double w_radius, double h_radius) {
  // From x = w_radius * cos t and y = h_radius * sin t, solved for t at the given direction.
  const double t = std::atan2(w_radius * std::sin(angle), h_radius * std::cos(angle));
  const double d = t - angle;
  // atan2 answers within half a turn of 0, so whole turns are put back: on a circle 3 pi gives t =
  // pi and d = -2 pi, and the result is 3 pi again. Otherwise a full-turn arc would shrink to
  // nothing.
  return angle + d - round_half_away(d / (2 * guide::pi)) * 2 * guide::pi;
}

}  // namespace

BoxScale box_scale(double aspect) {
  BoxScale scale;
  // An aspect that is zero, negative or not finite leaves both sides at 1; 0.5 gives w 1 and h 2.
  if (std::isfinite(aspect) && aspect > 0) scale.w = std::max(aspect, 1.0);
  const double inverse = 1 / aspect;
  if (std::isfinite(inverse) && inverse > 0) scale.h = std::max(inverse, 1.0);
  return scale;
}

BoxScale capped_box_scale(double aspect) {
  const BoxScale scale = box_scale(aspect);
  return {std::min(scale.w, scale_cap), std::min(scale.h, scale_cap)};
}

std::optional<double> find_adjust_value(const PresetAdjustments& adjustments, std::string_view key) {
  const auto it = adjustments.find(key);
  if (it == adjustments.end()) return std::nullopt;
  return it->second;
}

double adjust_value(const PresetAdjustments& adjustments, std::string_view key, double fallback, double low,
                    double high) {
  const std::optional<double> found = find_adjust_value(adjustments, key);
  const double value = found && std::isfinite(*found) ? *found : fallback;
  return std::min(std::max(value, low), high);
}

GeometryPath polyline_commands(std::span<const PresetPoint> points) {
  GeometryPath out;
  // The extra slot is for the Close that polygon_commands adds.
  out.reserve(points.size() + 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      out.emplace_back(geometry_path::Move{points[i].x, points[i].y});
    } else {
      out.emplace_back(geometry_path::Line{points[i].x, points[i].y});
    }
  }
  return out;
}

GeometryPath polygon_commands(std::span<const PresetPoint> points) {
  GeometryPath out = polyline_commands(points);
  out.emplace_back(geometry_path::Close{});
  return out;
}

GeometryPath scaled_polygon_commands(double w, double h, std::span<const PresetPoint> points) {
  std::vector<PresetPoint> scaled(points.begin(), points.end());
  for (PresetPoint& p : scaled) p = {p.x / w, p.y / h};
  return polygon_commands(scaled);
}

void PresetPathBuilder::move_to(double x, double y) {
  commands.emplace_back(geometry_path::Move{x / scale_x, y / scale_y});
  current_x = x, current_y = y;
}

void PresetPathBuilder::line_to(double x, double y) {
  commands.emplace_back(geometry_path::Line{x / scale_x, y / scale_y});
  current_x = x, current_y = y;
}

void PresetPathBuilder::quad_to(double cx, double cy, double x, double y) {
  commands.emplace_back(geometry_path::Quad{cx / scale_x, cy / scale_y, x / scale_x, y / scale_y});
  current_x = x, current_y = y;
}

void PresetPathBuilder::cubic_to(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  commands.emplace_back(
      geometry_path::Cubic{c1x / scale_x, c1y / scale_y, c2x / scale_x, c2y / scale_y, x / scale_x, y / scale_y});
  current_x = x, current_y = y;
}

// The current point stays at the last end point, so a new contour needs its own move_to.
void PresetPathBuilder::close() { commands.emplace_back(geometry_path::Close{}); }

PresetPathBuilder append_arc_to(PresetPathBuilder builder, double w_radius, double h_radius, double start,
                                double swing) {
  double a1 = start, a2 = start + swing;
  if (w_radius > 0 && h_radius > 0) {
    a1 = parametric_angle(a1, w_radius, h_radius);
    a2 = parametric_angle(a2, w_radius, h_radius);
  }
  const double cx = builder.current_x - w_radius * std::cos(a1);
  const double cy = builder.current_y - h_radius * std::sin(a1);
  double a = a1;
  // The bound ends the loop even for NaN angles; an eighth segment runs straight to a2, however
  // far that is.
  for (int segment = 1; segment <= 8; ++segment) {
    double b;
    if (segment == 8) {
      b = a2;
    } else if (a2 >= a1) {
      // The 1e-9 makes an angle that rounding left just short of a quarter turn count as on it,
      // avoiding a sliver segment. From pi the next cut is 3 pi / 2.
      b = std::min((std::floor(a / quarter_turn + 1e-9) + 1) * quarter_turn, a2);
    } else {
      b = std::max((std::ceil(a / quarter_turn - 1e-9) - 1) * quarter_turn, a2);
    }
    // About 0.5523 for a quarter turn; it takes the sign of the swing, so one formula serves both
    // directions.
    const double k = 4.0 / 3.0 * std::tan((b - a) / 4);
    const double ax = cx + w_radius * std::cos(a), ay = cy + h_radius * std::sin(a);
    const double bx = cx + w_radius * std::cos(b), by = cy + h_radius * std::sin(b);
    builder.cubic_to(ax - k * w_radius * std::sin(a), ay + k * h_radius * std::cos(a), bx + k * w_radius * std::sin(b),
                     by - k * h_radius * std::cos(b), bx, by);
    a = b;
    // The exact comparison works because min and max return a2 itself.
    if (b == a2) break;
  }
  return builder;
}

}  // namespace qo::drawingml::presets
