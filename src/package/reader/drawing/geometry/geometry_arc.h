#pragma once
// An elliptical arc of a geometry path as cubic Bézier segments, each at most a quarter turn.
#include <cstddef>

#include "model/drawing/geometry_path_command.h"

namespace qo::reader {

struct ArcSpec {
  double start_x = 0.0;  // current point, on the ellipse at the start angle
  double start_y = 0.0;
  double radius_x = 0.0;
  double radius_y = 0.0;
  double start_angle = 0.0;  // 60000ths of a degree
  double sweep_angle = 0.0;  // positive turns from x toward y
};

// Appends at most `room` segments to `out` and returns how many were appended.
std::size_t append_arc_segments(const ArcSpec& arc, std::size_t room, drawingml::GeometryPath& out);

}  // namespace qo::reader
