#pragma once
// One command of a shape's outline path. Coordinates are fractions of the shape's box: x from
// its left edge, y downwards from its top edge. A path is a flat list: every move starts a
// sub-path and every close ends one; arcs arrive as runs of cubic segments.
#include <variant>
#include <vector>

namespace qo::drawingml {
namespace geometry_path {

struct Move {
  double x = 0.0;
  double y = 0.0;

  bool operator==(const Move&) const = default;
};

struct Line {
  double x = 0.0;
  double y = 0.0;

  bool operator==(const Line&) const = default;
};

struct Quad {
  double cpx = 0.0;
  double cpy = 0.0;
  double x = 0.0;
  double y = 0.0;

  bool operator==(const Quad&) const = default;
};

struct Cubic {
  double cp1x = 0.0;
  double cp1y = 0.0;
  double cp2x = 0.0;
  double cp2y = 0.0;
  double x = 0.0;
  double y = 0.0;

  bool operator==(const Cubic&) const = default;
};

struct Close {
  bool operator==(const Close&) const = default;
};

}  // namespace geometry_path

// The alternatives in the order of their variant index (0 to 4).
using GeometryPathCommand = std::variant<geometry_path::Move, geometry_path::Line, geometry_path::Quad,
                                         geometry_path::Cubic, geometry_path::Close>;
using GeometryPath = std::vector<GeometryPathCommand>;

}  // namespace qo::drawingml
