/*
 * Draws filled and stroked paths, mask rectangles and whole pixmaps into 8-bit premultiplied RGBA
 * or coverage buffers, using the AGG library. Paths are flattened in their own coordinates;
 * strokes are then dashed and outlined there too, and the resulting contours are mapped to device
 * space for one shared rasterizing step. That step bounds the rasterizer's cells and charges the
 * work before it touches a pixel, so a refused path draw leaves the target unchanged. The colours
 * of a gradient come from a table built for the draw and looked up through the inverted transform.
 */
#include "raster/backend/canvas.h"

#include <agg_alpha_mask_u8.h>
#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_gray.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>
#include <agg_span_interpolator_linear.h>

#include <algorithm>
#include <cmath>

#include "raster/backend/paint_work.h"

namespace qo::raster {
namespace {

using Rasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

// 4096 blocks of 4096 cells: far above what a page needs, and checked before drawing so the
// rasterizer never drops cells silently.
constexpr unsigned cell_block_limit = 4096;
// One block's worth is held back from the full capacity: 4096 * 4096 - 4096 = 16,773,120 cells.
constexpr double max_cells = double(cell_block_limit) * 4096.0 - 4096.0;
// Bounds on the points one curve, round join or round cap may become.
constexpr int max_curve_steps = 1024;
// In device pixels. Callers divide it by the transform's scale, so at a scale of 2 a curve is
// flattened to within 0.05 path units.
constexpr double curve_tolerance = 0.1;

struct DPoint {
  double x, y;
};
// `closed` stands for the edge from the last point back to the first; closing a line does not
// append the first point again.
struct Polyline {
  std::vector<DPoint> points;
  bool closed = false;
};

// `touches` tests the bounding box of the points, so it may say yes for a shape that misses the
// box but never no for one that reaches it. `pts` must not be empty, and sharing just an edge
// counts as touching.
struct Box {
  double left, top, right, bottom;
  bool touches(const std::vector<DPoint>& pts) const {
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (const DPoint& p : pts) {
      l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    }
    return !(r < left || l > right || b < top || t > bottom);
  }
};

// Widened to double before multiplying, so large coordinates do not lose precision in float. With
// sx 2, kx 0 and tx 5, an x of 3 lands at 11.
DPoint map(const Transform& t, Point p) {
  return {double(t.sx) * p.x + double(t.kx) * p.y + t.tx, double(t.ky) * p.x + double(t.sy) * p.y + t.ty};
}

// Turns a bound on a curve's second derivative into a number of equal parameter steps. A bound of
// 36 at tolerance 0.1 gives sqrt(36 / 0.4) = 9.49, so 10 steps.
int curve_steps(double second_difference, double tolerance) {
  const double steps = std::ceil(std::sqrt(second_difference / (4.0 * tolerance)));
  // Written as a negation so that NaN as well as zero, the value for an evenly spaced straight
  // curve, ends up as one step.
  if (!(steps >= 1)) return 1;
  // The cap is applied while the value is still a double, because converting a huge or infinite
  // one to int would be undefined.
  return int(std::min<double>(steps, max_curve_steps));
}

// Flattens the path in its own coordinates. `visible` (in device space, through `to_device`)
// lets curves wholly outside the target become straight lines.
std::vector<Polyline> flatten(const Path& path, const Transform& to_device, const Box& visible,
                              double tolerance) {
  std::vector<Polyline> out;
  std::size_t pi = 0;
  DPoint current{0, 0};
  auto point = [&](std::size_t i) { return DPoint{path.points[i].x, path.points[i].y}; };
  // Used for the visibility test only; the points collected in `out` stay in path coordinates.
  auto device = [&](DPoint p) { return map(to_device, Point{float(p.x), float(p.y)}); };
  for (PathVerb verb : path.verbs) {
    switch (verb) {
      case PathVerb::Move:
        current = point(pi++);
        out.push_back({{current}, false});
        break;
      case PathVerb::Line:
        // Appends to the polyline that is open, as the curves do too, so the verbs have to begin
        // with a Move.
        current = point(pi++);
        out.back().points.push_back(current);
        break;
      case PathVerb::Quad:
      case PathVerb::Cubic: {
        const bool cubic = verb == PathVerb::Cubic;
        const DPoint p0 = current, p1 = point(pi), p2 = point(pi + 1);
        // For a quadratic the end point doubles as the fourth control point, which lets the
        // visibility test and the update of `current` serve both kinds.
        const DPoint p3 = cubic ? point(pi + 2) : p2;
        pi += cubic ? 3 : 2;
        current = p3;
        std::vector<DPoint> control{device(p0), device(p1), device(p2), device(p3)};
        // A curve stays within the hull of its control points. If their box misses the visible
        // area, both the curve and the straight chord lie outside it, so swapping one for the
        // other changes no visible coverage and keeps the contour connected.
        if (!visible.touches(control)) {
          out.back().points.push_back(p3);
          break;
        }
        double dd;
        if (cubic) {
          const double ax = p0.x - 2 * p1.x + p2.x, ay = p0.y - 2 * p1.y + p2.y;
          const double bx = p1.x - 2 * p2.x + p3.x, by = p1.y - 2 * p2.y + p3.y;
          // Comes to 4.5 times the larger second difference. A difference of 4 gives 18, which at
          // tolerance 0.1 makes sqrt(45) = 6.7, so 7 steps.
          dd = 6.0 * std::max(std::hypot(ax, ay), std::hypot(bx, by)) / 4.0 * 3.0;
        } else {
          // A quadratic's second derivative is constant and equals this value. A chord over 1/n of
          // the curve strays from it by at most dd / (8 n * n), so the step count keeps the error
          // within half the tolerance until the cap is reached.
          dd = 2.0 * std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
        }
        const int n = curve_steps(dd, tolerance);
        // Starts at 1 because the curve's first point is already in the polyline. At i = n, t is
        // exactly 1 and the last point is the curve's end, so the next segment joins without a
        // gap.
        for (int i = 1; i <= n; ++i) {
          const double t = double(i) / n, u = 1 - t;
          DPoint q;
          if (cubic) {
            q = {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                 u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y};
          } else {
            q = {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
          }
          out.back().points.push_back(q);
        }
        break;
      }
      case PathVerb::Close:
        // Closing moves the current point back to the start and opens a new polyline there, so
        // that verbs following without a Move continue from that point. If a Move follows instead,
        // the lone point is dropped at the end.
        if (!out.empty()) {
          out.back().closed = true;
          current = out.back().points.front();
          out.push_back({{current}, false});
        }
        break;
    }
  }
  // Removes lone points left by a Close or by a Move with nothing after it. A subpath of just a
  // Move and a Close therefore draws nothing, whatever its caps.
  std::erase_if(out, [](const Polyline& p) { return p.points.size() < 2; });
  return out;
}

// Splits the polylines into the "on" pieces of the dash pattern, starting at phase 0.
std::vector<Polyline> apply_dash(const std::vector<Polyline>& lines, const std::vector<float>& dash) {
  std::vector<Polyline> out;
  for (const Polyline& line : lines) {
    // The pattern starts afresh for each polyline, always with an "on" stretch.
    std::size_t index = 0;
    double left = dash[0];
    bool on = true;
    Polyline piece{{line.points[0]}, false};
    std::vector<DPoint> pts = line.points;
    // The closing edge is made explicit so that it is dashed as well. All pieces come out open, so
    // a dash that runs over the start point becomes two pieces, each with its own caps.
    if (line.closed) pts.push_back(line.points[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) {
      DPoint a = pts[i - 1];
      const DPoint b = pts[i];
      double length = std::hypot(b.x - a.x, b.y - a.y);
      // With dash {3, 2} on a segment of length 10, the switches fall at 3, 5 and 8 and the pieces
      // are 0-3 and 5-8. The last gap uses up the segment exactly, leaving `left` at 0, and the
      // next segment then switches on right at its start.
      while (length > left) {
        const double f = left / length;
        a = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        length -= left;
        if (on) {
          piece.points.push_back(a);
          out.push_back(std::move(piece));
        }
        // Restarted at the switch point in both directions: after a gap it is the start of the
        // next dash, and after a dash it merely waits to be replaced.
        piece = Polyline{{a}, false};
        on = !on;
        // On and off alternate apart from the index, so a pattern of odd length swaps roles on its
        // second round: {4} gives 4 on, 4 off.
        index = (index + 1) % dash.size();
        left = dash[index];
      }
      // What is left of the current stretch carries over to the next segment, so a dash bends
      // around a corner and keeps the corner as a vertex to be joined.
      left -= length;
      if (on) piece.points.push_back(b);
    }
    if (on && piece.points.size() >= 2) out.push_back(std::move(piece));
  }
  return out;
}

// An upper bound of the cells the rasterizer makes for these device-space edges, clipped to
// the target: a clipped edge and the border runs it is replaced by never span more than the
// edge clamped into the box, twice over.
double cell_bound(const std::vector<std::vector<DPoint>>& contours, const Box& box) {
  double cells = 0;
  auto clamp = [&](DPoint p) {
    return DPoint{std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
  };
  for (const auto& contour : contours) {
    for (std::size_t i = 0; i < contour.size(); ++i) {
      // The modulo adds the edge from the last point to the first, matching the rasterizer, which
      // closes each contour.
      const DPoint a = clamp(contour[i]), b = clamp(contour[(i + 1) % contour.size()]);
      // An edge 10 across and 5 down counts 2 * 15 + 6 = 36. The constant is counted even for an
      // edge that clamps to a single point, so many tiny or off-target edges still add up.
      cells += 2 * (std::fabs(b.x - a.x) + std::fabs(b.y - a.y)) + 6;
    }
  }
  return cells;
}

// Converts to 8 bits first and then multiplies by alpha. Full red at alpha 0.5 becomes 255 with
// alpha 128, and then red 128.
agg::rgba8 premultiplied(RasterColor c) {
  agg::rgba8 color(color_channel_to_u8(c.r), color_channel_to_u8(c.g), color_channel_to_u8(c.b),
                   color_channel_to_u8(c.a));
  return color.premultiply();
}

// A table of premultiplied colours along the gradient, so that a pixel costs a lookup and not an
// interpolation. `size` and the index operator are the interface AGG's span_gradient asks of a
// colour function.
class GradientColors {
 public:
  explicit GradientColors(const std::vector<GradientStop>& stops) {
    // Dividing by size() - 1 puts the first entry exactly at position 0 and the last exactly at 1.
    for (unsigned i = 0; i < size(); ++i) colors_[i] = premultiplied(at(stops, float(i) / (size() - 1)));
  }
  static unsigned size() { return 1024; }
  const agg::rgba8& operator[](unsigned i) const { return colors_[i]; }

 private:
  // Interpolates the colours before they are premultiplied, and expects the stops in ascending
  // order of position. Positions before the first stop or after the last take that stop's colour.
  static RasterColor at(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().position) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
      const GradientStop& a = stops[i - 1];
      const GradientStop& b = stops[i];
      // The first stop at or beyond `t` ends the search: with stops at 0 and 0.5, t = 0.25 mixes
      // them half and half. Two stops at one position make a hard edge, as `t` takes the first at
      // that position and starts from the second just past it.
      if (t <= b.position) {
        const float span = b.position - a.position;
        const float f = span > 0 ? (t - a.position) / span : 1.0f;
        return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
      }
    }
    return stops.back().color;
  }
  // Its length must equal what size() returns.
  agg::rgba8 colors_[1024];
};

// A template over the scanline type, so the masked and the unmasked draw share this code. The
// contours must already be in `ras`.
template <class Scanline, class Base>
void render(Rasterizer& ras, Scanline& sl, Base& base, const Paint& paint, const Transform& transform) {
  if (!paint.gradient) {
    agg::render_scanlines_aa_solid(ras, sl, base, premultiplied(paint.color));
    return;
  }
  const Gradient& g = *paint.gradient;
  // Gradient space: the start at the origin and the axis along x, in path coordinates.
  agg::trans_affine to_gradient;
  double d2;
  if (g.kind == GradientKind::Linear) {
    // From (10, 0) to (10, 20) the length is 20 and the rotation a quarter turn, which lays the x
    // axis along the gradient.
    const double dx = double(g.end.x) - g.start.x, dy = double(g.end.y) - g.start.y;
    d2 = std::hypot(dx, dy);
    to_gradient = agg::trans_affine_rotation(std::atan2(dy, dx));
  } else {
    // A radial gradient is centred on `start` and does not read `end`. No rotation is needed,
    // since only the distance from the centre counts.
    d2 = g.radius;
  }
  // The order matters: rotate about the origin, move to the start point, then apply the path's
  // transform. This leads from gradient space to the device.
  to_gradient *= agg::trans_affine_translation(g.start.x, g.start.y);
  // AGG takes the y skew before the x skew, hence `ky` ahead of `kx`.
  to_gradient *= agg::trans_affine(transform.sx, transform.ky, transform.kx, transform.sy, transform.tx, transform.ty);
  // Spans are generated per device pixel, so the way back is needed. The inverse exists because
  // fill_path and stroke_path return early for a transform without one.
  to_gradient.invert();
  using Interpolator = agg::span_interpolator_linear<>;
  Interpolator interpolator(to_gradient);
  GradientColors colors(g.stops);
  agg::span_allocator<agg::rgba8> allocator;
  if (g.kind == GradientKind::Linear) {
    agg::gradient_x shape;
    // Distances from 0 to `d2` spread over the colour table, and those outside take its first or
    // last entry.
    agg::span_gradient<agg::rgba8, Interpolator, agg::gradient_x, GradientColors> span(interpolator, shape, colors, 0, d2);
    agg::render_scanlines_aa(ras, sl, base, allocator, span);
  } else {
    agg::gradient_radial_d shape;
    agg::span_gradient<agg::rgba8, Interpolator, agg::gradient_radial_d, GradientColors> span(interpolator, shape, colors, 0, d2);
    agg::render_scanlines_aa(ras, sl, base, allocator, span);
  }
}

// The box of the contours with a pixel of anti-aliased fringe around it.
paint_cost::DrawBox contour_box(const std::vector<std::vector<DPoint>>& contours) {
  double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
  for (const auto& contour : contours) {
    for (const DPoint& p : contour) {
      l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    }
  }
  // Points from 2.3 to 7.6 give a box from 1 to 9.
  return {std::floor(l) - 1, std::floor(t) - 1, std::ceil(r) + 1, std::ceil(b) + 1};
}

// A gradient and a mask together cost no more than either alone.
double pixel_factor(const Paint& paint, const Mask* mask) {
  return paint.gradient || mask ? paint_cost::kShadedFactor : paint_cost::kSolidFactor;
}

// Charges the draw before anything is drawn: its box within the target, for a stroke no more
// than `stroke_area`, its cells and its rows.
DrawStatus rasterize(Pixmap& target, const std::vector<std::vector<DPoint>>& contours, const Paint& paint,
                     const Transform& transform, const Mask* mask, PaintWork& work,
                     double stroke_area = INFINITY) {
  const Box box{0, 0, double(target.width), double(target.height)};
  const double cells = cell_bound(contours, box);
  // Tested ahead of the charge, so a draw refused for its complexity uses up none of the work
  // budget.
  if (cells > max_cells) return DrawStatus::TooComplex;
  const paint_cost::DrawBox bounds = contour_box(contours);
  // A long thin diagonal stroke has a large box but covers little of it; the smaller of the two
  // bounds is charged.
  const double covered = std::min(
      paint_cost::clipped_area(bounds.left, bounds.top, bounds.right, bounds.bottom, target.width, target.height),
      stroke_area);
  if (!work.charge(paint_cost::draw_cost(bounds, covered, cells, pixel_factor(paint, mask), target.width,
                                         target.height))) {
    return DrawStatus::TooCostly;
  }
  Rasterizer ras(cell_block_limit);
  // Non-zero winding also suits strokes, whose outlines overlap themselves: overlapping parts stay
  // filled where an even-odd rule would cut holes.
  ras.filling_rule(agg::fill_non_zero);
  // Has to come before the first vertex, as setting the clip box resets the rasterizer. Clipping
  // to the target is also what makes `cell_bound` hold.
  ras.clip_box(0, 0, target.width, target.height);
  for (const auto& contour : contours) {
    // Relies on contours having at least one point; both callers pass none with fewer than two.
    ras.move_to_d(contour[0].x, contour[0].y);
    for (std::size_t i = 1; i < contour.size(); ++i) ras.line_to_d(contour[i].x, contour[i].y);
    ras.close_polygon();
  }
  agg::rendering_buffer buffer(target.data.data(), target.width, target.height, int(target.width) * 4);
  agg::pixfmt_rgba32_pre pixels(buffer);
  agg::renderer_base<agg::pixfmt_rgba32_pre> base(pixels);
  if (mask) {
    // The const_cast is there because AGG's buffer type takes a mutable pointer; the alpha mask
    // only reads through it.
    agg::rendering_buffer mask_buffer(const_cast<std::uint8_t*>(mask->data.data()), mask->width, mask->height,
                                      int(mask->width));
    agg::alpha_mask_gray8 alpha(mask_buffer);
    // Multiplies each pixel's coverage by the mask's value at the same device position. Pixels
    // beyond the mask's edges get zero coverage, so a mask smaller than the target hides the rest.
    agg::scanline_u8_am<agg::alpha_mask_gray8> sl(alpha);
    render(ras, sl, base, paint, transform);
  } else {
    agg::scanline_u8 sl;
    render(ras, sl, base, paint, transform);
  }
  return DrawStatus::Drawn;
}

// The root of the determinant, the even scale that changes areas by the same factor: scales of 2
// and 8 give 4. It is zero for a transform that flattens everything, so callers rule that out
// before dividing by it.
double transform_scale(const Transform& t) {
  return std::sqrt(std::fabs(double(t.sx) * t.sy - double(t.kx) * t.ky));
}

// Path vertices for AGG's stroker.
class PolylineSource {
 public:
  // Keeps a reference, so the polylines must outlive the source.
  explicit PolylineSource(const std::vector<Polyline>& lines) : lines_(lines) {}
  void rewind(unsigned) { line_ = 0, point_ = 0, closed_sent_ = false; }
  // A closed triangle comes out as one move_to, two line_to and an end_poly, after which the next
  // polyline begins. Once the lines run out, each further call returns stop.
  unsigned vertex(double* x, double* y) {
    while (line_ < lines_.size()) {
      const Polyline& line = lines_[line_];
      if (point_ < line.points.size()) {
        *x = line.points[point_].x, *y = line.points[point_].y;
        return point_++ == 0 ? agg::path_cmd_move_to : agg::path_cmd_line_to;
      }
      if (line.closed && !closed_sent_) {
        closed_sent_ = true;
        // The close flag makes the stroker join the two ends; without it, they would get caps like
        // an open line.
        return unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);
      }
      ++line_, point_ = 0, closed_sent_ = false;
    }
    return agg::path_cmd_stop;
  }

 private:
  const std::vector<Polyline>& lines_;
  std::size_t line_ = 0, point_ = 0;
  bool closed_sent_ = false;
};

// What a stroke can cover: each segment its length times its width (with a pixel of fringe on
// either side), and each vertex a join or cap of up to two widths square.
double stroke_area(const std::vector<Polyline>& lines, const Stroke& stroke, double scale) {
  // In device pixels, while the polylines are still in path coordinates, which is why their length
  // is scaled below.
  const double width = double(stroke.width) * scale + 2;
  double length = 0, vertices = 0;
  for (const Polyline& line : lines) {
    for (std::size_t i = 1; i < line.points.size(); ++i) {
      length += std::hypot(line.points[i].x - line.points[i - 1].x, line.points[i].y - line.points[i - 1].y);
    }
    vertices += double(line.points.size()) + 1;
  }
  // An open segment 100 long with stroke width 2 at scale 1 has a padded width of 4, giving 100 *
  // 4 + 3 * 4 * 16 = 592.
  return length * scale * width + vertices * 4 * width * width;
}

}  // namespace

std::uint8_t color_channel_to_u8(float value) {
  // The negated test sends NaN to 0 together with negative values, since converting NaN to an
  // integer would be undefined.
  if (!(value > 0)) return 0;
  if (value >= 1) return 255;
  return std::uint8_t(value * 255.0f + 0.5f);
}

std::optional<Pixmap> Pixmap::create(std::uint32_t width, std::uint32_t height) {
  // The widest row whose length in bytes, 536870911 * 4 = 2147483644, still fits the int that AGG
  // takes as stride.
  if (width == 0 || height == 0 || width > 536870911u) return std::nullopt;
  Pixmap p;
  p.width = width, p.height = height;
  p.data.assign(std::size_t(width) * height * 4, 0);
  return p;
}

void Pixmap::fill(RasterColor color) {
  const agg::rgba8 c = premultiplied(color);
  // Four equal bytes, as for transparent black or opaque white, allow one plain fill over the
  // whole buffer.
  if (c.r == c.g && c.g == c.b && c.b == c.a) {
    std::fill(data.begin(), data.end(), c.r);
    return;
  }
  for (std::size_t i = 0; i < data.size(); i += 4) {
    data[i] = c.r, data[i + 1] = c.g, data[i + 2] = c.b, data[i + 3] = c.a;
  }
}

std::optional<Mask> Mask::create(std::uint32_t width, std::uint32_t height) {
  // A mask has one byte per pixel, so its width itself must fit an int stride. The new mask is all
  // zero and hides everything until rectangles are filled in.
  if (width == 0 || height == 0 || width > 2147483647u) return std::nullopt;
  Mask m;
  m.width = width, m.height = height;
  m.data.assign(std::size_t(width) * height, 0);
  return m;
}

DrawStatus fill_path(Pixmap& target, const Path& path, const Paint& paint, const Transform& transform,
                     const Mask* mask, PaintWork& work) {
  // Such a transform squashes the path to a line or a point with no area, so there is nothing to
  // draw and that counts as success. It would also make the scale below zero.
  if (!transform.is_invertible()) return DrawStatus::Drawn;
  const Box visible{-1.0, -1.0, target.width + 1.0, target.height + 1.0};
  const double tolerance = curve_tolerance / transform_scale(transform);
  std::vector<std::vector<DPoint>> contours;
  for (Polyline& line : flatten(path, transform, visible, tolerance)) {
    // `closed` is not looked at: filling treats an open contour as closed, and rasterize closes
    // each one.
    for (DPoint& p : line.points) p = map(transform, Point{float(p.x), float(p.y)});
    contours.push_back(std::move(line.points));
  }
  return rasterize(target, contours, paint, transform, mask, work);
}

DrawStatus stroke_path(Pixmap& target, const Path& path, const Paint& paint, const Stroke& stroke,
                       const Transform& transform, const Mask* mask, PaintWork& work) {
  if (!transform.is_invertible() || !std::isfinite(stroke.width) || stroke.width <= 0) return DrawStatus::Drawn;
  const double scale = transform_scale(transform);
  // How far the outline can extend from the centre line, mitred corners included. Width 4, miter
  // limit 10 and scale 1 give 42, and curves farther out than that may be straightened unseen.
  const double reach = double(stroke.width) * std::max(1.0f, stroke.miter_limit) * scale + 2.0;
  const Box visible{-reach, -reach, target.width + reach, target.height + reach};
  std::vector<Polyline> lines = flatten(path, transform, visible, curve_tolerance / scale);
  // Dashing happens before the transform, so dash lengths are in path units and scale with the
  // drawing.
  if (!stroke.dash.empty()) lines = apply_dash(lines, stroke.dash);

  PolylineSource source(lines);
  // The outline is made in path space and mapped afterwards, so an uneven transform stretches the
  // pen along with the path.
  agg::conv_stroke<PolylineSource> outline(source);
  outline.width(stroke.width);
  outline.miter_limit(stroke.miter_limit);
  outline.line_cap(stroke.cap == LineCap::Round    ? agg::round_cap
                   : stroke.cap == LineCap::Square ? agg::square_cap
                                                   : agg::butt_cap);
  outline.line_join(stroke.join == LineJoin::Round   ? agg::round_join
                    : stroke.join == LineJoin::Bevel ? agg::bevel_join
                                                     : agg::miter_join);
  // Keeps the points of a round join or cap near a few hundred whatever the width.
  outline.approximation_scale(std::min(1.0, 1000.0 / (double(stroke.width) * scale)) * scale);

  std::vector<std::vector<DPoint>> contours;
  outline.rewind(0);
  double x, y;
  for (unsigned cmd; !agg::is_stop(cmd = outline.vertex(&x, &y));) {
    // Each move_to begins a new contour; one closed polyline can yield two, for its outer and
    // inner sides. The end_poly commands carry no point and are passed over, as rasterize closes
    // every contour.
    if (agg::is_move_to(cmd)) contours.emplace_back();
    if (agg::is_vertex(cmd) && !contours.empty()) {
      contours.back().push_back({double(transform.sx) * x + double(transform.kx) * y + transform.tx,
                                 double(transform.ky) * x + double(transform.sy) * y + transform.ty});
    }
  }
  std::erase_if(contours, [](const auto& c) { return c.size() < 2; });
  // The area is measured on `lines` after dashing, so the gaps are not charged.
  return rasterize(target, contours, paint, transform, mask, work, stroke_area(lines, stroke, scale));
}

// Adds a rectangle to the mask by blending towards 255, so earlier coverage is never lowered.
// Fractional edges give partial coverage: left 0.5 and width 1 cover columns 0 and 1 by about half
// each.
void fill_mask_rect(Mask& mask, float left, float top, float width, float height) {
  Rasterizer ras(cell_block_limit);
  ras.clip_box(0, 0, mask.width, mask.height);
  ras.move_to_d(left, top);
  // Widened before the addition, so a small width is not lost next to a large offset.
  ras.line_to_d(double(left) + width, top);
  ras.line_to_d(double(left) + width, double(top) + height);
  ras.line_to_d(left, double(top) + height);
  ras.close_polygon();
  agg::rendering_buffer buffer(mask.data.data(), mask.width, mask.height, int(mask.width));
  agg::pixfmt_gray8 pixels(buffer);
  agg::renderer_base<agg::pixfmt_gray8> base(pixels);
  agg::scanline_u8 sl;
  agg::render_scanlines_aa_solid(ras, sl, base, agg::gray8(255, 255));
}

void draw_pixmap(Pixmap& target, const Pixmap& source, std::int32_t x, std::int32_t y) {
  // The bounds are worked out in 64 bits so that offset plus size cannot overflow. With x = -10, a
  // source 50 wide and a target 100 wide, columns 0 to 39 are drawn from source columns 10 to 49;
  // without overlap the loops do not run.
  const std::int64_t x0 = std::max<std::int64_t>(0, x), y0 = std::max<std::int64_t>(0, y);
  const std::int64_t x1 = std::min<std::int64_t>(target.width, std::int64_t(x) + source.width);
  const std::int64_t y1 = std::min<std::int64_t>(target.height, std::int64_t(y) + source.height);
  for (std::int64_t ty = y0; ty < y1; ++ty) {
    for (std::int64_t tx = x0; tx < x1; ++tx) {
      const std::uint8_t* s = source.pixel(std::uint32_t(tx - x), std::uint32_t(ty - y));
      if (s[3] == 0) continue;
      std::uint8_t* d = target.pixel(std::uint32_t(tx), std::uint32_t(ty));
      // Source-over for premultiplied pixels, alpha included: d + s - d * alpha. A 100 at alpha
      // 128 over 200 gives 200 + 100 - 100 = 200, and an opaque source replaces the target. Both
      // pixmaps must be premultiplied.
      for (int c = 0; c < 4; ++c) d[c] = agg::rgba8::prelerp(d[c], s[c], s[3]);
    }
  }
}

}  // namespace qo::raster
