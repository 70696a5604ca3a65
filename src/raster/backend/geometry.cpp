/*
 * Composes affine maps, builds paths and measures point sets. Rotations and flips are chains of
 * concat, so its order of application decides their meaning. In PathBuilder, closing raises a flag
 * that the next segment clears by inserting a move, and finish releases the path only if
 * point_bounds accepts its points.
 */
#include "raster/backend/geometry.h"

#include <cmath>

namespace qo::raster {

// Shifts the centre to the origin, rotates, then shifts back: at 90 degrees about (10, 10), the
// point (11, 10) becomes (10, 11).
Transform Transform::rotate_about(float degrees, float cx, float cy) {
  const float radians = degrees * 0.017453292f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const Transform rotation{c, s, -s, c, 0, 0};
  return concat(translate(cx, cy), concat(rotation, translate(-cx, -cy)));
}

bool Transform::is_finite() const {
  return std::isfinite(sx) && std::isfinite(ky) && std::isfinite(kx) && std::isfinite(sy) &&
         std::isfinite(tx) && std::isfinite(ty);
}

bool Transform::is_invertible() const {
  if (!is_finite()) return false;
  // A scale of 1e-7 on both axes gives a determinant of 1e-14 and counts as singular.
  const double det = double(sx) * sy - double(kx) * ky;
  return std::isfinite(det) && std::fabs(det) > 1e-12;
}

Transform concat(const Transform& a, const Transform& b) {
  return {a.sx * b.sx + a.kx * b.ky,          a.ky * b.sx + a.sy * b.ky,
          a.sx * b.kx + a.kx * b.sy,          a.ky * b.kx + a.sy * b.sy,
          a.sx * b.tx + a.kx * b.ty + a.tx,   a.ky * b.tx + a.sy * b.ty + a.ty};
}

Transform flip_about_center(float sx, float sy, Point center) {
  return concat(Transform::translate(center.x, center.y),
                concat(Transform::scale(sx, sy), Transform::translate(-center.x, -center.y)));
}

void PathBuilder::move_to(Point p) {
  if (!path_.verbs.empty() && path_.verbs.back() == PathVerb::Move) {
    // last_move_index_ already names this point, so overwriting it in place keeps the index right.
    path_.points.back() = p;
    return;
  }
  last_move_index_ = path_.points.size();
  move_required_ = false;
  path_.verbs.push_back(PathVerb::Move);
  path_.points.push_back(p);
}

// With no points yet the index test fails and the origin is used; after a close the subpath's
// start is repeated as a new move.
void PathBuilder::move_if_needed() {
  if (!move_required_) return;
  move_to(last_move_index_ < path_.points.size() ? path_.points[last_move_index_] : Point{});
}

void PathBuilder::line_to(Point p) {
  move_if_needed();
  path_.verbs.push_back(PathVerb::Line);
  path_.points.push_back(p);
}

void PathBuilder::quad_to(Point control, Point end) {
  move_if_needed();
  path_.verbs.push_back(PathVerb::Quad);
  path_.points.insert(path_.points.end(), {control, end});
}

void PathBuilder::cubic_to(Point control1, Point control2, Point end) {
  move_if_needed();
  path_.verbs.push_back(PathVerb::Cubic);
  path_.points.insert(path_.points.end(), {control1, control2, end});
}

void PathBuilder::close() {
  if (!path_.verbs.empty() && path_.verbs.back() != PathVerb::Close) path_.verbs.push_back(PathVerb::Close);
  move_required_ = true;
}

std::optional<Path> PathBuilder::finish() && {
  if (path_.verbs.size() <= 1 || !point_bounds(path_.points)) return std::nullopt;
  return std::move(path_);
}

std::optional<Bounds> point_bounds(const std::vector<Point>& points) {
  if (points.empty()) return std::nullopt;
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    // fmin and fmax skip NaN, so a bad point must be caught here or it would vanish from the
    // bounds.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    b.left = std::fmin(b.left, p.x);
    b.top = std::fmin(b.top, p.y);
    b.right = std::fmax(b.right, p.x);
    b.bottom = std::fmax(b.bottom, p.y);
  }
  // Finite ends can still lie too far apart: -3e38 to 3e38 spans 6e38, beyond float range.
  if (!std::isfinite(b.right - b.left) || !std::isfinite(b.bottom - b.top)) return std::nullopt;
  return b;
}

}  // namespace qo::raster
