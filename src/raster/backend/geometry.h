#pragma once
// The drawing layer's own geometry: float points, affine transforms and paths with the builder
// rules every painter relies on for odd command lists.
#include <cstdint>
#include <optional>
#include <vector>

namespace qo::raster {

struct Point {
  float x = 0;
  float y = 0;
  bool operator==(const Point&) const = default;
};

// x' = sx·x + kx·y + tx, y' = ky·x + sy·y + ty.
struct Transform {
  float sx = 1, ky = 0, kx = 0, sy = 1, tx = 0, ty = 0;

  static Transform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Transform scale(float x, float y) { return {x, 0, 0, y, 0, 0}; }
  // Clockwise on a y-down page for positive degrees, about (cx, cy).
  static Transform rotate_about(float degrees, float cx, float cy);
  bool is_finite() const;
  // False for a non-finite or singular transform, which draws nothing.
  bool is_invertible() const;
  bool operator==(const Transform&) const = default;
};

// a·b applies b first, then a.
Transform concat(const Transform& a, const Transform& b);

// Mirrors about the point `center`: scale by (sx, sy) around it.
Transform flip_about_center(float sx, float sy, Point center);

enum class PathVerb : std::uint8_t { Move, Line, Quad, Cubic, Close };

struct Path {
  std::vector<PathVerb> verbs;
  std::vector<Point> points;
};

// Collects commands: consecutive moves collapse into the last, a segment after a close (or
// with no move at all) starts at the last move point (or at the origin), and closes repeat
// nothing.
class PathBuilder {
 public:
  void move_to(Point p);
  void line_to(Point p);
  void quad_to(Point control, Point end);
  void cubic_to(Point control1, Point control2, Point end);
  void close();
  // None for fewer than two verbs or points whose bounds are not finite.
  std::optional<Path> finish() &&;

 private:
  void move_if_needed();
  Path path_;
  std::size_t last_move_index_ = 0;
  bool move_required_ = true;
};

// Bounds of a path's points as left, top, right, bottom, or none when they are not finite.
struct Bounds {
  float left, top, right, bottom;
};
std::optional<Bounds> point_bounds(const std::vector<Point>& points);

}  // namespace qo::raster
