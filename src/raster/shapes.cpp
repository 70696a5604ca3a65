/*
 * Draws one shape primitive onto a pixmap. The path commands are converted into a backend path, a
 * placement transform is derived from the shape's box, and the fill and then the outline are
 * painted with both. The path itself stays in the coordinates of the display list; mirroring,
 * rotation and the target's transform are passed along as one combined matrix. The first error
 * ends the work at once, so an outline that fails leaves the fill already painted.
 */
#include <cmath>

#include "raster/painters.h"
#include "raster/shape_paints.h"

namespace qo::raster {
namespace {

struct PathReader {
  PathBuilder builder;
  RasterResult error;

  // Converts x before y and reports the first coordinate that fails.
  std::expected<Point, RasterError> point(const display::DisplayNumber& x, const display::DisplayNumber& y) {
    auto px = to_raster_coordinate(x);
    if (!px) return std::unexpected(px.error());
    auto py = to_raster_coordinate(y);
    if (!py) return std::unexpected(py.error());
    return Point{*px, *py};
  }

  // A command's points are all converted before the builder is touched, so a failing command adds
  // nothing to the path.
  RasterResult add(const display::ShapePathCommand& command) {
    namespace sp = display::shape_path;
    if (const auto* move = std::get_if<sp::Move>(&command)) {
      auto p = point(move->x, move->y);
      if (!p) return std::unexpected(p.error());
      builder.move_to(*p);
    } else if (const auto* line = std::get_if<sp::Line>(&command)) {
      auto p = point(line->x, line->y);
      if (!p) return std::unexpected(p.error());
      builder.line_to(*p);
    } else if (const auto* quad = std::get_if<sp::Quad>(&command)) {
      auto control = point(quad->cpx, quad->cpy);
      if (!control) return std::unexpected(control.error());
      auto end = point(quad->x, quad->y);
      if (!end) return std::unexpected(end.error());
      builder.quad_to(*control, *end);
    } else if (const auto* cubic = std::get_if<sp::Cubic>(&command)) {
      auto control1 = point(cubic->cp1x, cubic->cp1y);
      if (!control1) return std::unexpected(control1.error());
      auto control2 = point(cubic->cp2x, cubic->cp2y);
      if (!control2) return std::unexpected(control2.error());
      auto end = point(cubic->x, cubic->y);
      if (!end) return std::unexpected(end.error());
      builder.cubic_to(*control1, *control2, *end);
    } else {
      // Every alternative not tested above lands here, so a new command type needs its own branch
      // before this one.
      builder.close();
    }
    return {};
  }
};

// Mirroring about the box centre first, then rotation about it.
std::expected<Transform, RasterError> shape_transform(const display::ShapePrimitive& shape) {
  if (!shape.transform) return Transform{};
  float box[4];
  const display::DisplayNumber* fields[] = {&shape.x, &shape.y, &shape.w, &shape.h};
  for (int i = 0; i < 4; ++i) {
    auto v = to_raster_coordinate(*fields[i]);
    if (!v) return std::unexpected(v.error());
    box[i] = *v;
  }
  // A box at (10, 20) that is 100 wide and 40 high has its centre at (60, 40).
  const Point center{box[0] + 0.5f * box[2], box[1] + 0.5f * box[3]};
  Transform t;
  if (shape.transform->rotation) {
    auto degrees = to_raster_coordinate(*shape.transform->rotation);
    if (!degrees) return std::unexpected(degrees.error());
    t = Transform::rotate_about(*degrees, center.x, center.y);
  }
  // With both flags unset the flip is skipped and t stays a pure rotation, or the identity.
  if (shape.transform->flip_h || shape.transform->flip_v) {
    t = concat(t, flip_about_center(shape.transform->flip_h ? -1.0f : 1.0f, shape.transform->flip_v ? -1.0f : 1.0f,
                                    center));
  }
  return t;
}

}  // namespace

RasterResult paint_shape(const PaintTarget& target, const display::ShapePrimitive& shape, RasterContext& context) {
  if (!shape.metadata->effects.empty()) return std::unexpected("unsupported shape field: effects");
  // Charged before any conversion, at 40 units per command: 25 commands cost 1000. The saturating
  // product keeps a huge count from wrapping to a small charge.
  if (auto r = charge_work(context.budget, saturating_mul(40, shape.geometry_path.size())); !r) return r;
  PathReader reader;
  for (const display::ShapePathCommand& command : shape.geometry_path) {
    if (auto r = reader.add(command); !r) return r;
  }
  // Finishing consumes the builder, so the reader must not be used afterwards.
  const auto path = std::move(reader.builder).finish();
  if (!path) return std::unexpected("shape path has no drawable commands");
  auto placement = shape_transform(shape);
  if (!placement) return std::unexpected(placement.error());
  // The placement is the inner factor: the shape is turned in its own space before the target's
  // transform maps it.
  const Transform transform = concat(target.transform, *placement);

  auto fill = build_shape_fill(shape, target.opacity);
  if (!fill) return std::unexpected(fill.error());
  // Two levels are checked: a failed build is an error, while an empty optional means there is no
  // fill and the outline still gets its turn.
  if (*fill) {
    if (auto r = drawn(fill_path(target.pixmap, *path, **fill, transform, target.mask, context.budget.paint),
                       context.budget);
        !r) {
      return r;
    }
  }
  auto outline = build_shape_stroke(shape, *path, target.opacity, context.budget);
  if (!outline) return std::unexpected(outline.error());
  if (!*outline) return {};
  return drawn(stroke_path(target.pixmap, *path, (*outline)->paint, (*outline)->stroke, transform, target.mask,
                           context.budget.paint),
               context.budget);
}

}  // namespace qo::raster
