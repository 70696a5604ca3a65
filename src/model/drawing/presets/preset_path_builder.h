#pragma once
// What every preset builder shares: the box scale, adjust values, point lists as commands, the
// path builder with its elliptical arc, and the guide operators of the preset definitions.
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "model/drawing/geometry_path_command.h"
#include "model/drawing/preset_geometry.h"

namespace qo::drawingml::presets {

struct PresetPoint {
  double x = 0;
  double y = 0;
};

// The box in units of its shorter side: the shorter side is 1, the longer the aspect ratio.
struct BoxScale {
  double w = 1;
  double h = 1;
};
BoxScale box_scale(double aspect);
// The same, each side at most 10^12.
BoxScale capped_box_scale(double aspect);

std::optional<double> find_adjust_value(const PresetAdjustments& adjustments, std::string_view key);
// The value under `key` (its default when missing or not finite), pinned to low..high with the
// lower bound applied first.
double adjust_value(const PresetAdjustments& adjustments, std::string_view key, double fallback, double low,
                    double high);

GeometryPath polyline_commands(std::span<const PresetPoint> points);
GeometryPath polygon_commands(std::span<const PresetPoint> points);
GeometryPath scaled_polygon_commands(double w, double h, std::span<const PresetPoint> points);

// The running state of one outline; points are divided by the scale as they are appended.
struct PresetPathBuilder {
  GeometryPath commands;
  double scale_x = 1;
  double scale_y = 1;
  double current_x = 0;
  double current_y = 0;

  PresetPathBuilder(double sx, double sy) : scale_x(sx), scale_y(sy) {}
  void move_to(double x, double y);
  void line_to(double x, double y);
  void quad_to(double cx, double cy, double x, double y);
  void cubic_to(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void close();
};

// The standard's arcTo from the current point: radii in the builder's units, angles in radians,
// positive swings clockwise on the page; cut into at most eight cubics at the quarter turns.
PresetPathBuilder append_arc_to(PresetPathBuilder builder, double w_radius, double h_radius, double start,
                                double swing);

// The guide operators of the preset definitions. Angles are sixty-thousandths of a degree; a
// division by 0 gives 0 and the square root of a negative value is taken as 0.
namespace guide {
inline constexpr double pi = 3.14159265358979323846;
inline double to_radians(double angle) { return angle * pi / 10800000.0; }
inline double muldiv(double x, double y, double z) { return z == 0 ? 0 : x * y / z; }
inline double addsub(double x, double y, double z) { return x + y - z; }
inline double adddiv(double x, double y, double z) { return z == 0 ? 0 : (x + y) / z; }
inline double ifelse(double x, double y, double z) { return x > 0 ? y : z; }
inline double root(double x) { return x > 0 ? std::sqrt(x) : 0; }
inline double mod(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
inline double pin(double low, double x, double high) { return x < low ? low : (x > high ? high : x); }
inline double at2(double x, double y) { return std::atan2(y, x) * 180.0 / pi * 60000.0; }
inline double sin(double x, double angle) { return x * std::sin(to_radians(angle)); }
inline double cos(double x, double angle) { return x * std::cos(to_radians(angle)); }
inline double tan(double x, double angle) { return x * std::tan(to_radians(angle)); }
inline double cat2(double x, double y, double z) { return x * std::cos(std::atan2(z, y)); }
inline double sat2(double x, double y, double z) { return x * std::sin(std::atan2(z, y)); }
}  // namespace guide

}  // namespace qo::drawingml::presets
