/*
 * Computes the outlines of preset shapes from a box and adjust values. Each geometry function sets
 * up a StandardBox, pins its adjust values, derives guide values step by step and emits the
 * outline through a PresetPathBuilder or as a point list. Both routes divide by the box's width
 * and height, so coordinates come out as fractions of the box. Guides build on earlier ones, so
 * their order matters, above all where one adjust value limits another. Guide angles are in
 * sixty-thousandths of a degree, and y grows downwards.
 */
#include "model/drawing/presets/preset_standard_shapes.h"

#include <algorithm>

namespace qo::drawingml::presets {
namespace {

// Half, quarter and three-quarter turns: 10800000 / 60000 is 180 degrees. As y points down, 270
// degrees is an ellipse's top.
constexpr double cd2 = 10800000, cd4 = 5400000, three_cd4 = 16200000;

// The standard's names for the box: left, top, right, bottom, centres and fractions.
struct StandardBox {
  double w, h, ss;
  double l = 0, t = 0, r, b, hc, vc, wd2, hd2;
  StandardBox(double width, double height, double short_side)
      : w(width), h(height), ss(short_side), r(width), b(height), hc(width / 2), vc(height / 2), wd2(width / 2),
        hd2(height / 2) {}
};

StandardBox short_side_box(BoxScale box) { return {box.w, box.h, 1}; }
// An aspect of 2 gives w 200000, h 100000 and ss 100000. The outline is divided by the same w and
// h, so the unit cancels out.
StandardBox guide_unit_box(BoxScale box) { return {box.w * 100000, box.h * 100000, 100000}; }

// An adjust value in the standard's units (times 100000), with its default and range in those
// units too.
double raw_adjust(const PresetAdjustments& adjustments, std::string_view key, double fallback, double low,
                  double high) {
  // Adjust values are stored as fractions, so the bounds are scaled down for the comparison and a
  // stored 0.3 comes back as 30000.
  return adjust_value(adjustments, key, fallback / 100000, low / 100000, high / 100000) * 100000;
}

// The presets whose guides work in the standard's units read their adjust values clamped to
// ±10^12 before the standard's own pins.
double guide_unit_adjust(const PresetAdjustments& adjustments, std::string_view key, double fallback) {
  return raw_adjust(adjustments, key, fallback, -1e17, 1e17);
}

PresetPathBuilder arc(PresetPathBuilder builder, double w_radius, double h_radius, double start, double swing) {
  using namespace guide;
  return append_arc_to(std::move(builder), w_radius, h_radius, to_radians(start), to_radians(swing));
}

}  // namespace

// A ring with a diagonal bar: a full outer ellipse and two segments of the inner one, on either
// side of the bar. The segments sweep the opposite way, so they are holes under the nonzero fill
// rule too.
GeometryPath no_smoking_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = short_side_box(box);
  const double adj = raw_adjust(adjustments, "adj", 18750, 0, 50000);
  const double a = pin(0, adj, 50000);
  const double dr = muldiv(s.ss, a, 100000);
  const double iwd2 = addsub(s.wd2, 0, dr), ihd2 = addsub(s.hd2, 0, dr);
  const double ang = at2(s.w, s.h);
  const double ct = cos(ihd2, ang), st = sin(iwd2, ang);
  // The inner ellipse's radius along the diagonal. When both half-axes are 0, muldiv makes n 0
  // instead of NaN.
  const double m = mod(ct, st, 0), n = muldiv(iwd2, ihd2, m);
  // dang is half the angle the bar takes up at distance n. In a square box with adj 18750, dr is
  // 0.1875, n 0.3125 and dang atan(0.3), about 16.7 degrees, so each segment sweeps about -146.6
  // degrees.
  const double drd2 = muldiv(dr, 1, 2), dang = at2(n, drd2), dang2 = muldiv(dang, 2, 1);
  const double sw_ang = addsub(-10800000, dang2, 0);
  const double t3 = at2(s.w, s.h);
  const double st_ang1 = addsub(t3, 0, dang), st_ang2 = addsub(st_ang1, 0, cd2);
  const double ct1 = cos(ihd2, st_ang1), st1 = sin(iwd2, st_ang1);
  const double m1 = mod(ct1, st1, 0), n1 = muldiv(iwd2, ihd2, m1);
  const double dx1 = cos(n1, st_ang1), dy1 = sin(n1, st_ang1);
  const double x1 = addsub(s.hc, dx1, 0), y1 = addsub(s.vc, dy1, 0);
  const double x2 = addsub(s.hc, 0, dx1), y2 = addsub(s.vc, 0, dy1);

  PresetPathBuilder path(s.w, s.h);
  path.move_to(s.l, s.vc);
  path = append_arc_to(std::move(path), s.wd2, s.hd2, pi, 2 * pi);
  path.close();
  path.move_to(x1, y1);
  path = arc(std::move(path), iwd2, ihd2, st_ang1, sw_ang);
  path.close();
  path.move_to(x2, y2);
  path = arc(std::move(path), iwd2, ihd2, st_ang2, sw_ang);
  path.close();
  return std::move(path.commands);
}

// The middle panel hangs y2 lower than the two tails, whose ends are notched at half their height.
// One contour, clockwise from the top left, takes in the folds.
GeometryPath ribbon_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = short_side_box(box);
  const double adj1 = raw_adjust(adjustments, "adj1", 16667, 0, 33333);
  const double adj2 = raw_adjust(adjustments, "adj2", 50000, 25000, 75000);
  const double wd8 = s.w / 8, wd32 = s.w / 32;
  const double a1 = pin(0, adj1, 33333), a2 = pin(25000, adj2, 75000);
  const double x10 = addsub(s.r, 0, wd8);
  const double dx2 = muldiv(s.w, a2, 200000);
  const double x2 = addsub(s.hc, 0, dx2), x9 = addsub(s.hc, dx2, 0);
  const double x3 = addsub(x2, wd32, 0), x8 = addsub(x9, 0, wd32);
  const double x5 = addsub(x2, wd8, 0), x6 = addsub(x9, 0, wd8);
  const double x4 = addsub(x5, 0, wd32), x7 = addsub(x6, wd32, 0);
  const double y1 = muldiv(s.h, a1, 200000), y2 = muldiv(s.h, a1, 100000);
  const double y4 = addsub(s.b, 0, y2), y3 = muldiv(y4, 1, 2);
  // A fold's half turn covers twice h_radius, which is y1, and two of them cover y2. The divisors
  // 400000, 200000 and 100000 must keep this ratio, or the arcs would miss the lines that follow.
  const double h_radius = muldiv(s.h, a1, 400000);
  const double y5 = addsub(s.b, 0, h_radius);

  PresetPathBuilder path(s.w, s.h);
  path.move_to(s.l, s.t);
  path.line_to(x4, s.t);
  path = arc(std::move(path), wd32, h_radius, three_cd4, cd2);
  path.line_to(x3, y1);
  path = arc(std::move(path), wd32, h_radius, three_cd4, -10800000);
  path.line_to(x8, y2);
  path = arc(std::move(path), wd32, h_radius, cd4, -10800000);
  path.line_to(x7, y1);
  path = arc(std::move(path), wd32, h_radius, cd4, cd2);
  path.line_to(s.r, s.t);
  path.line_to(x10, y3);
  path.line_to(s.r, y4);
  path.line_to(x9, y4);
  path.line_to(x9, y5);
  path = arc(std::move(path), wd32, h_radius, 0, cd4);
  path.line_to(x3, s.b);
  path = arc(std::move(path), wd32, h_radius, cd4, cd4);
  path.line_to(x2, y4);
  path.line_to(s.l, y4);
  path.line_to(wd8, y3);
  path.close();
  return std::move(path.commands);
}

// The curved edges are pieces of the parabola y = f1 * (x - x * x / w), shifted down where needed.
// It is 0 at the box's sides and dy1 in the middle, as f1 is 4 * dy1 / w.
GeometryPath ellipse_ribbon_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = short_side_box(box);
  const double wd8 = s.w / 8;
  const double a1 = pin(0, raw_adjust(adjustments, "adj1", 25000, 0, 100000), 100000);
  const double a2 = pin(25000, raw_adjust(adjustments, "adj2", 50000, 25000, 75000), 75000);
  const double q10 = addsub(100000, 0, a1), q11 = muldiv(q10, 1, 2), q12 = addsub(a1, 0, q11);
  // An a1 of 60000 gives a floor of 40000, while 25000 gives -12500, raised to 0. The floor never
  // exceeds a1, so the range for adj3 is not empty.
  const double min_adj3 = std::max(0.0, q12);
  const double a3 = pin(min_adj3, raw_adjust(adjustments, "adj3", 12500, min_adj3, a1), a1);
  const double dx2 = muldiv(s.w, a2, 200000);
  const double x2 = addsub(s.hc, 0, dx2), x3 = addsub(x2, wd8, 0);
  const double x4 = addsub(s.r, 0, x3), x5 = addsub(s.r, 0, x2), x6 = addsub(s.r, 0, wd8);
  const double dy1 = muldiv(s.h, a3, 100000), f1 = muldiv(4, dy1, s.w);
  double q1 = muldiv(x3, x3, s.w);
  const double q2 = addsub(x3, 0, q1), y1 = muldiv(f1, q2, 1);
  const double cx1 = muldiv(x3, 1, 2), cy1 = muldiv(f1, cx1, 1), cx2 = addsub(s.r, 0, cx1);
  // q1 is reused: until here it was x3 * x3 / w, from here on a depth, so q2 must be computed
  // before this line.
  q1 = muldiv(s.h, a1, 100000);
  const double dy3 = addsub(q1, 0, dy1);
  const double q3 = muldiv(x2, x2, s.w), q4 = addsub(x2, 0, q3), q5 = muldiv(f1, q4, 1);
  const double y3 = addsub(q5, dy3, 0);
  // cy3 works out to 2 * q1 - y3. A quadratic's midpoint is then the mean of y3 and cy3, so the
  // panel's upper edge reaches exactly q1 and the lower one, rh further down, the box's bottom.
  const double q6 = addsub(dy1, dy3, y3), q7 = addsub(q6, dy1, 0), cy3 = addsub(q7, dy3, 0);
  const double rh = addsub(s.b, 0, q1);
  const double q8 = muldiv(dy1, 14, 16), y2 = adddiv(q8, rh, 2);
  const double y5 = addsub(q5, rh, 0), y6 = addsub(y3, rh, 0);
  const double cx4 = muldiv(x2, 1, 2), q9 = muldiv(f1, cx4, 1), cy4 = addsub(q9, rh, 0);
  const double cx5 = addsub(s.r, 0, cx4), cy6 = addsub(cy3, rh, 0);

  PresetPathBuilder path(s.w, s.h);
  path.move_to(s.l, s.t);
  path.quad_to(cx1, cy1, x3, y1);
  path.line_to(x2, y3);
  path.quad_to(s.hc, cy3, x5, y3);
  path.line_to(x4, y1);
  path.quad_to(cx2, cy1, s.r, s.t);
  path.line_to(x6, y2);
  path.line_to(s.r, rh);
  path.quad_to(cx5, cy4, x5, y5);
  path.line_to(x5, y6);
  path.quad_to(s.hc, cy6, x2, y6);
  path.line_to(x2, y5);
  path.quad_to(cx4, cy4, s.l, rh);
  path.line_to(wd8, y2);
  path.close();
  return std::move(path.commands);
}

GeometryPath bent_arrow_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = short_side_box(box);
  const double a2 = pin(0, raw_adjust(adjustments, "adj2", 25000, 0, 50000), 50000);
  // The shaft may be at most as thick as the head is high, so adj2 must be known before adj1. This
  // keeps dh2, the head's overhang, from going negative.
  const double max_adj1 = muldiv(a2, 2, 1);
  const double a1 = pin(0, raw_adjust(adjustments, "adj1", 25000, 0, max_adj1), max_adj1);
  const double a3 = pin(0, raw_adjust(adjustments, "adj3", 25000, 0, 50000), 50000);
  const double th = muldiv(s.ss, a1, 100000), aw2 = muldiv(s.ss, a2, 100000);
  const double th2 = muldiv(th, 1, 2), dh2 = addsub(aw2, 0, th2);
  const double ah = muldiv(s.ss, a3, 100000);
  // The bend gets what the head's length leaves of the width and dh2 of the height. A square box
  // with default values has bw 0.75 and bh 0.875, so adj4 may reach 75000.
  const double bw = addsub(s.r, 0, ah), bh = addsub(s.b, 0, dh2), bs = std::min(bw, bh);
  const double max_adj4 = muldiv(100000, bs, s.ss);
  const double a4 = pin(0, raw_adjust(adjustments, "adj4", 43750, 0, max_adj4), max_adj4);
  // The inner bend shares the outer one's centre, so its radius is th less: 0.4375 - 0.25 = 0.1875
  // by default. Where bd is below th, the radius is 0 and the corner sharp.
  const double bd = muldiv(s.ss, a4, 100000), bd3 = addsub(bd, 0, th), bd2 = std::max(bd3, 0.0);
  const double x3 = addsub(th, bd2, 0), x4 = addsub(s.r, 0, ah);
  const double y3 = addsub(dh2, th, 0), y4 = addsub(y3, dh2, 0), y5 = addsub(dh2, bd, 0);

  PresetPathBuilder path(s.w, s.h);
  path.move_to(s.l, s.b);
  path.line_to(s.l, y5);
  path = arc(std::move(path), bd, bd, cd2, cd4);
  path.line_to(x4, dh2);
  path.line_to(x4, s.t);
  path.line_to(s.r, aw2);
  path.line_to(x4, y4);
  path.line_to(x4, y3);
  path.line_to(x3, y3);
  path = arc(std::move(path), bd2, bd2, three_cd4, -5400000);
  path.line_to(th, s.b);
  path.close();
  return std::move(path.commands);
}

GeometryPath math_multiply_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = short_side_box(box);
  const double a1 = pin(0, raw_adjust(adjustments, "adj1", 23520, 0, 51965), 51965);
  const double th = muldiv(s.ss, a1, 100000);
  const double a = at2(s.w, s.h);
  const double sa = sin(1, a), ca = cos(1, a), ta = tan(1, a);
  // Each bar's centre line takes 51965 / 100000 of the diagonal; half of the rest, l_m, lies
  // between the box's corner and the bar's end at (x_m, y_m).
  const double dl = mod(s.w, s.h, 0), rw = muldiv(dl, 51965, 100000), l_m = addsub(dl, 0, rw);
  const double x_m = muldiv(ca, l_m, 2), y_m = muldiv(sa, l_m, 2);
  // A and B lie th / 2 to either side of the bar's end. In a square box with default adj1 they are
  // about (0.157, 0.323) and (0.323, 0.157); most other points mirror them.
  const double dx_am = muldiv(sa, th, 2), dy_am = muldiv(ca, th, 2);
  const double x_a = addsub(x_m, 0, dx_am), y_a = addsub(y_m, dy_am, 0);
  const double x_b = addsub(x_m, dx_am, 0), y_b = addsub(y_m, 0, dy_am);
  const double x_bc = addsub(s.hc, 0, x_b), y_bc = muldiv(x_bc, ta, 1), y_c = addsub(y_bc, y_b, 0);
  const double x_d = addsub(s.r, 0, x_b), x_e = addsub(s.r, 0, x_a);
  const double y_fe = addsub(s.vc, 0, y_a), x_fe = muldiv(y_fe, 1, ta);
  const double x_f = addsub(x_e, 0, x_fe), x_l = addsub(x_a, x_fe, 0);
  const double y_g = addsub(s.b, 0, y_a), y_h = addsub(s.b, 0, y_b), y_i = addsub(s.b, 0, y_c);
  const PresetPoint points[] = {{x_a, y_a}, {x_b, y_b}, {s.hc, y_c}, {x_d, y_b}, {x_e, y_a}, {x_f, s.vc},
                                {x_e, y_g}, {x_d, y_h}, {s.hc, y_i}, {x_b, y_h}, {x_a, y_g}, {x_l, s.vc}};
  return scaled_polygon_commands(s.w, s.h, points);
}

GeometryPath wedge_ellipse_callout_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = short_side_box(box);
  const double adj1 = raw_adjust(adjustments, "adj1", -20833, -10000000, 10000000);
  const double adj2 = raw_adjust(adjustments, "adj2", 62500, -10000000, 10000000);
  const double dx_pos = muldiv(s.w, adj1, 100000), dy_pos = muldiv(s.h, adj2, 100000);
  const double x_pos = addsub(s.hc, dx_pos, 0), y_pos = addsub(s.vc, dy_pos, 0);
  // Crossing the factors h and w gives the tip's direction as if the ellipse were a circle, so
  // pang is a parametric angle. The 660000 on either side opens the tail's base by 22 degrees
  // there.
  const double sdx = muldiv(dx_pos, s.h, 1), sdy = muldiv(dy_pos, s.w, 1);
  const double pang = at2(sdx, sdy);
  const double st_ang = addsub(pang, 660000, 0), en_ang = addsub(pang, 0, 660000);
  const double dx1 = cos(s.wd2, st_ang), dy1 = sin(s.hd2, st_ang);
  const double x1 = addsub(s.hc, dx1, 0), y1 = addsub(s.vc, dy1, 0);
  const double dx2 = cos(s.wd2, en_ang), dy2 = sin(s.hd2, en_ang);
  const double st_ang1 = at2(dx1, dy1), en_ang1 = at2(dx2, dy2);
  const double sw_ang1 = addsub(en_ang1, 0, st_ang1), sw_ang2 = addsub(sw_ang1, 21600000, 0);
  // The arc must go clockwise the long way round. In a square box the difference is -22 degrees,
  // raised by a turn to 338, or already 338 when the base straddles the 180 degree line.
  const double sw_ang = ifelse(sw_ang1, sw_ang1, sw_ang2);

  PresetPathBuilder path(s.w, s.h);
  path.move_to(x_pos, y_pos);
  path.line_to(x1, y1);
  path = arc(std::move(path), s.wd2, s.hd2, st_ang1, sw_ang);
  path.close();
  return std::move(path.commands);
}

namespace {

// The tail of the rectangular callouts: where the standard's conditions put its three points
// on each side.
struct CalloutTail {
  double x_pos, y_pos, x1, x2, y1, y2, xl, yl, xt, yt, xr, yr, xb, yb;
};

CalloutTail callout_tail(const StandardBox& s, double adj1, double adj2) {
  using namespace guide;
  CalloutTail c;
  const double dx_pos = muldiv(s.w, adj1, 100000), dy_pos = muldiv(s.h, adj2, 100000);
  c.x_pos = addsub(s.hc, dx_pos, 0), c.y_pos = addsub(s.vc, dy_pos, 0);
  // dq brings dx_pos to the height's scale, so dz compares offsets as fractions of the box. Above
  // 0 the tail leaves through the top or bottom, otherwise, ties included, through the left or
  // right.
  const double dq = muldiv(dx_pos, s.h, s.w);
  const double ady = std::fabs(dy_pos), adq = std::fabs(dq), dz = addsub(ady, 0, adq);
  const double xg1 = ifelse(dx_pos, 7, 2), xg2 = ifelse(dx_pos, 10, 5);
  c.x1 = muldiv(s.w, xg1, 12), c.x2 = muldiv(s.w, xg2, 12);
  const double yg1 = ifelse(dy_pos, 7, 2), yg2 = ifelse(dy_pos, 10, 5);
  c.y1 = muldiv(s.h, yg1, 12), c.y2 = muldiv(s.h, yg2, 12);
  const double t1 = ifelse(dx_pos, s.l, c.x_pos);
  // One side gets the tip; the others repeat their base point at x1 or y1 and so stay straight.
  // With adj1 -20833 and adj2 62500, dz is 0.41667 * h and dy_pos positive, so only xb and yb hold
  // the tip.
  c.xl = ifelse(dz, s.l, t1);
  const double t2 = ifelse(dy_pos, c.x1, c.x_pos);
  c.xt = ifelse(dz, t2, c.x1);
  const double t3 = ifelse(dx_pos, c.x_pos, s.r);
  c.xr = ifelse(dz, s.r, t3);
  const double t4 = ifelse(dy_pos, c.x_pos, c.x1);
  c.xb = ifelse(dz, t4, c.x1);
  const double t5 = ifelse(dx_pos, c.y1, c.y_pos);
  c.yl = ifelse(dz, c.y1, t5);
  const double t6 = ifelse(dy_pos, s.t, c.y_pos);
  c.yt = ifelse(dz, t6, s.t);
  const double t7 = ifelse(dx_pos, c.y_pos, c.y1);
  c.yr = ifelse(dz, c.y1, t7);
  const double t8 = ifelse(dy_pos, c.y_pos, s.b);
  c.yb = ifelse(dz, t8, s.b);
  return c;
}

}  // namespace

GeometryPath wedge_round_rect_callout_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = short_side_box(box);
  const double adj1 = raw_adjust(adjustments, "adj1", -20833, -10000000, 10000000);
  const double adj2 = raw_adjust(adjustments, "adj2", 62500, -10000000, 10000000);
  const double adj3 = raw_adjust(adjustments, "adj3", 16667, 0, 50000);
  // The outline visits three tail points on each side, whichever side has the tail.
  const CalloutTail c = callout_tail(s, adj1, adj2);
  const double u1 = muldiv(s.ss, adj3, 100000), u2 = addsub(s.r, 0, u1), v2 = addsub(s.b, 0, u1);

  PresetPathBuilder path(s.w, s.h);
  path.move_to(s.l, u1);
  path = arc(std::move(path), u1, u1, cd2, cd4);
  path.line_to(c.x1, s.t);
  path.line_to(c.xt, c.yt);
  path.line_to(c.x2, s.t);
  path.line_to(u2, s.t);
  path = arc(std::move(path), u1, u1, three_cd4, cd4);
  path.line_to(s.r, c.y1);
  path.line_to(c.xr, c.yr);
  path.line_to(s.r, c.y2);
  path.line_to(s.r, v2);
  path = arc(std::move(path), u1, u1, 0, cd4);
  path.line_to(c.x2, s.b);
  path.line_to(c.xb, c.yb);
  path.line_to(c.x1, s.b);
  path.line_to(u1, s.b);
  path = arc(std::move(path), u1, u1, cd4, cd4);
  path.line_to(s.l, c.y2);
  path.line_to(c.xl, c.yl);
  path.line_to(s.l, c.y1);
  path.close();
  return std::move(path.commands);
}

GeometryPath wedge_rect_callout_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = guide_unit_box(box);
  const CalloutTail c =
      callout_tail(s, guide_unit_adjust(adjustments, "adj1", -20833), guide_unit_adjust(adjustments, "adj2", 62500));
  const PresetPoint points[] = {{s.l, s.t},  {c.x1, s.t}, {c.xt, c.yt}, {c.x2, s.t}, {s.r, s.t},  {s.r, c.y1},
                                {c.xr, c.yr}, {s.r, c.y2}, {s.r, s.b},   {c.x2, s.b}, {c.xb, c.yb}, {c.x1, s.b},
                                {s.l, s.b},  {s.l, c.y2}, {c.xl, c.yl}, {s.l, c.y1}};
  return scaled_polygon_commands(s.w, s.h, points);
}

GeometryPath swoosh_arrow_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = guide_unit_box(box);
  const double ssd8 = s.ss / 8, hd6 = s.h / 6, wd6 = s.w / 6, wd4 = s.w / 4;
  const double a1 = pin(1, guide_unit_adjust(adjustments, "adj1", 25000), 75000);
  // ad2 multiplies by ss again, so the limit is 70000 / 100000 of the width at any aspect.
  const double max_adj2 = muldiv(70000, s.w, s.ss);
  const double a2 = pin(0, guide_unit_adjust(adjustments, "adj2", 16667), max_adj2);
  const double ad1 = muldiv(s.h, a1, 100000), ad2 = muldiv(s.ss, a2, 100000);
  const double x_b = addsub(s.r, 0, ad2), y_b = addsub(s.t, ssd8, 0);
  // The head's back leans by alfa, about 6.4 degrees. C, B, F and E share that line, so x offsets
  // are vertical distances times its tangent.
  const double alfa = muldiv(cd4, 1, 14), dx0 = tan(ssd8, alfa), x_c = addsub(x_b, 0, dx0);
  const double dx1 = tan(ad1, alfa);
  const double y_f = addsub(y_b, ad1, 0), x_f = addsub(x_b, dx1, 0);
  const double x_e = addsub(x_f, dx0, 0), y_e = addsub(y_f, ssd8, 0);
  const double dy2 = addsub(y_e, 0, s.t), dy22 = muldiv(dy2, 1, 2), dy3 = muldiv(s.h, 1, 20);
  // Half the head's height less a twentieth of the box's: a square box with default values has y_e
  // 50000, so y_d is 25000 - 5000 = 20000.
  const double y_d = addsub(s.t, dy22, dy3);
  const double dy4 = muldiv(hd6, 1, 1), y_p1 = addsub(hd6, dy4, 0), x_p1 = wd6;
  const double dy5 = muldiv(hd6, 1, 2), y_p2 = addsub(y_f, dy5, 0), x_p2 = wd4;

  PresetPathBuilder path(s.w, s.h);
  path.move_to(s.l, s.b);
  path.quad_to(x_p1, y_p1, x_b, y_b);
  path.line_to(x_c, s.t);
  path.line_to(s.r, y_d);
  path.line_to(x_e, y_e);
  path.line_to(x_f, y_f);
  path.quad_to(x_p2, y_p2, s.l, s.b);
  path.close();
  return std::move(path.commands);
}

// A ring segment running from st_ang to an arrowhead near en_ang. The guides place the head's
// points G, A and B, then cut the line through B and G with the outer ellipse at F and the inner
// one at C. Figures below are for a square box with default values.
GeometryPath circular_arrow_geometry(BoxScale box, const PresetAdjustments& adjustments) {
  using namespace guide;
  const StandardBox s = guide_unit_box(box);
  const double a5 = pin(0, guide_unit_adjust(adjustments, "adj5", 12500), 25000);
  const double max_adj1 = muldiv(a5, 2, 1);
  const double a1 = pin(0, guide_unit_adjust(adjustments, "adj1", 12500), max_adj1);
  const double en_ang = pin(1, guide_unit_adjust(adjustments, "adj3", 20457681), 21599999);
  const double st_ang = pin(0, guide_unit_adjust(adjustments, "adj4", 10800000), 21599999);
  const double th = muldiv(s.ss, a1, 100000), thh = muldiv(s.ss, a5, 100000), th2 = muldiv(th, 1, 2);
  // This puts the centre line, at rw3 and rh3, thh inside the box, leaving room for the head's
  // outer half. With thh 12500, rw1 is 43750, rw3 37500 and rw2 31250.
  const double rw1 = addsub(s.wd2, th2, thh), rh1 = addsub(s.hd2, th2, thh);
  const double rw2 = addsub(rw1, 0, th), rh2 = addsub(rh1, 0, th);
  const double rw3 = addsub(rw2, th2, 0), rh3 = addsub(rh2, th2, 0);
  const double wt_h = sin(rw3, en_ang), ht_h = cos(rh3, en_ang);
  // H is the centre line's point seen at en_ang; the arctangent inside cat2 and sat2 is the
  // parametric angle.
  const double dx_h = cat2(rw3, ht_h, wt_h), dy_h = sat2(rh3, ht_h, wt_h);
  const double x_h = addsub(s.hc, dx_h, 0), y_h = addsub(s.vc, dy_h, 0);
  const double r_i = std::min(rw2, rh2);
  const double u1 = muldiv(dx_h, dx_h, 1), u2 = muldiv(dy_h, dy_h, 1), u3 = muldiv(r_i, r_i, 1);
  const double u4 = addsub(u1, 0, u3), u5 = addsub(u2, 0, u3);
  // u4 to u12 solve the quadratic for the slope of a line through H that touches the circle of
  // radius r_i about the centre; u12 is one root.
  const double u6 = muldiv(u4, u5, u1), u7 = muldiv(u6, 1, u2), u8 = addsub(1, 0, u7), u9 = root(u8);
  const double u10 = muldiv(u4, 1, dx_h), u11 = muldiv(u10, 1, dy_h), u12 = adddiv(1, u9, u11);
  const double u13 = at2(1, u12), u14 = addsub(u13, 21600000, 0), u15 = ifelse(u13, u13, u14);
  const double u16 = addsub(u15, 0, en_ang), u17 = addsub(u16, 21600000, 0), u18 = ifelse(u16, u16, u17);
  const double u19 = addsub(u18, 0, cd2), u20 = addsub(u18, 0, 21600000), u21 = ifelse(u19, u20, u18);
  // The angle between the tangent and en_ang, at most half a turn. A head base turned further
  // would miss the circle; the limit is about 56.4 degrees, whose sine is 31250 / 37500.
  const double max_ang = std::fabs(u21);
  const double a_ang = pin(0, guide_unit_adjust(adjustments, "adj2", 1142319), max_ang);
  // Serves both as the tip's angle on the centre line and as the direction of the head's base
  // through H. 20457681 + 1142319 is a full turn, so the tip is at (87500, 50000) and the base
  // level.
  const double pt_ang = addsub(en_ang, a_ang, 0);
  const double wt_a = sin(rw3, pt_ang), ht_a = cos(rh3, pt_ang);
  const double dx_a = cat2(rw3, ht_a, wt_a), dy_a = sat2(rh3, ht_a, wt_a);
  const double x_a = addsub(s.hc, dx_a, 0), y_a = addsub(s.vc, dy_a, 0);
  const double wt_e = sin(rw1, st_ang), ht_e = cos(rh1, st_ang);
  const double dx_e = cat2(rw1, ht_e, wt_e), dy_e = sat2(rh1, ht_e, wt_e);
  const double x_e = addsub(s.hc, dx_e, 0), y_e = addsub(s.vc, dy_e, 0);
  const double dx_g = cos(thh, pt_ang), dy_g = sin(thh, pt_ang);
  const double x_g = addsub(x_h, dx_g, 0), y_g = addsub(y_h, dy_g, 0);
  const double dx_b = cos(thh, pt_ang), dy_b = sin(thh, pt_ang);
  const double x_b = addsub(x_h, 0, dx_b), y_b = addsub(y_h, 0, dy_b);
  const double sx1 = addsub(x_b, 0, s.hc), sy1 = addsub(y_b, 0, s.vc);
  const double sx2 = addsub(x_g, 0, s.hc), sy2 = addsub(y_g, 0, s.vc);
  const double r_o = std::min(rw1, rh1);
  const double x1_o = muldiv(sx1, r_o, rw1), y1_o = muldiv(sy1, r_o, rh1);
  const double x2_o = muldiv(sx2, r_o, rw1), y2_o = muldiv(sy2, r_o, rh1);
  const double dx_o = addsub(x2_o, 0, x1_o), dy_o = addsub(y2_o, 0, y1_o), d_o = mod(dx_o, dy_o, 0);
  const double q1 = muldiv(x1_o, y2_o, 1), q2 = muldiv(x2_o, y1_o, 1), big_d_o = addsub(q1, 0, q2);
  const double q3 = muldiv(r_o, r_o, 1), q4 = muldiv(d_o, d_o, 1), q5 = muldiv(q3, q4, 1);
  // The discriminant of the line and circle intersection. Raised to 0, a line that misses the
  // circle yields its point nearest to the centre instead of NaN.
  const double q6 = muldiv(big_d_o, big_d_o, 1), q7 = addsub(q5, 0, q6), q8 = std::max(q7, 0.0);
  const double sdel_o = root(q8);
  const double ndy_o = muldiv(dy_o, -1, 1), sdy_o = ifelse(ndy_o, -1, 1);
  const double q9 = muldiv(sdy_o, dx_o, 1), q10 = muldiv(q9, sdel_o, 1), q11 = muldiv(big_d_o, dy_o, 1);
  const double dx_f1 = adddiv(q11, q10, q4), q12 = addsub(q11, 0, q10), dx_f2 = muldiv(q12, 1, q4);
  const double ady_o = std::fabs(dy_o), q13 = muldiv(ady_o, sdel_o, 1), q14 = muldiv(big_d_o, dx_o, -1);
  const double dy_f1 = adddiv(q14, q13, q4), q15 = addsub(q14, 0, q13), dy_f2 = muldiv(q15, 1, q4);
  const double q16 = addsub(x2_o, 0, dx_f1), q17 = addsub(x2_o, 0, dx_f2);
  const double q18 = addsub(y2_o, 0, dy_f1), q19 = addsub(y2_o, 0, dy_f2);
  const double q20 = mod(q16, q18, 0), q21 = mod(q17, q19, 0), q22 = addsub(q21, 0, q20);
  // F is the crossing nearer to G, about (92005, 37767); q22 above 0 means the first one is
  // closer.
  const double dx_f = ifelse(q22, dx_f1, dx_f2), dy_f = ifelse(q22, dy_f1, dy_f2);
  const double sdx_f = muldiv(dx_f, rw1, r_o), sdy_f = muldiv(dy_f, rh1, r_o);
  const double x_f = addsub(s.hc, sdx_f, 0), y_f = addsub(s.vc, sdy_f, 0);
  const double x1_i = muldiv(sx1, r_i, rw2), y1_i = muldiv(sy1, r_i, rh2);
  const double x2_i = muldiv(sx2, r_i, rw2), y2_i = muldiv(sy2, r_i, rh2);
  const double dx_i = addsub(x2_i, 0, x1_i), dy_i = addsub(y2_i, 0, y1_i), d_i = mod(dx_i, dy_i, 0);
  const double v1 = muldiv(x1_i, y2_i, 1), v2 = muldiv(x2_i, y1_i, 1), big_d_i = addsub(v1, 0, v2);
  const double v3 = muldiv(r_i, r_i, 1), v4 = muldiv(d_i, d_i, 1), v5 = muldiv(v3, v4, 1);
  const double v6 = muldiv(big_d_i, big_d_i, 1), v7 = addsub(v5, 0, v6), v8 = std::max(v7, 0.0);
  const double sdel_i = root(v8);
  // sdy_o also fits dy_i, as both differences are sy2 - sy1 times factors that are not negative.
  const double v9 = muldiv(sdy_o, dx_i, 1), v10 = muldiv(v9, sdel_i, 1), v11 = muldiv(big_d_i, dy_i, 1);
  const double dx_c1 = adddiv(v11, v10, v4), v12 = addsub(v11, 0, v10), dx_c2 = muldiv(v12, 1, v4);
  const double ady_i = std::fabs(dy_i), v13 = muldiv(ady_i, sdel_i, 1), v14 = muldiv(big_d_i, dx_i, -1);
  const double dy_c1 = adddiv(v14, v13, v4), v15 = addsub(v14, 0, v13), dy_c2 = muldiv(v15, 1, v4);
  const double v16 = addsub(x1_i, 0, dx_c1), v17 = addsub(x1_i, 0, dx_c2);
  const double v18 = addsub(y1_i, 0, dy_c1), v19 = addsub(y1_i, 0, dy_c2);
  const double v20 = mod(v16, v18, 0), v21 = mod(v17, v19, 0), v22 = addsub(v21, 0, v20);
  const double dx_c = ifelse(v22, dx_c1, dx_c2), dy_c = ifelse(v22, dy_c1, dy_c2);
  const double sdx_c = muldiv(dx_c, rw2, r_i), sdy_c = muldiv(dy_c, rh2, r_i);
  const double x_c = addsub(s.hc, sdx_c, 0), y_c = addsub(s.vc, sdy_c, 0);
  const double ist0 = at2(sdx_c, sdy_c), ist1 = addsub(ist0, 21600000, 0), ist_ang = ifelse(ist0, ist0, ist1);
  const double isw1 = addsub(st_ang, 0, ist_ang), isw2 = addsub(isw1, 0, 21600000);
  // The inner arc runs back from C to st_ang, so a positive difference loses a turn. Here 180 -
  // 336.95 is already negative, at -156.95 degrees.
  const double isw_ang = ifelse(isw1, isw2, isw1);
  const double p1 = addsub(x_f, 0, x_c), p2 = addsub(y_f, 0, y_c), p3 = mod(p1, p2, 0);
  const double p4 = muldiv(p3, 1, 2), p5 = addsub(p4, 0, thh);
  // Where the cut from F to C is wider than the head, the head's corners fall back to F and C.
  // Here half of 13249 is below 12500, so G and B stay.
  const double x_gp = ifelse(p5, x_f, x_g), y_gp = ifelse(p5, y_f, y_g);
  const double x_bp = ifelse(p5, x_c, x_b), y_bp = ifelse(p5, y_c, y_b);
  const double en0 = at2(sdx_f, sdy_f), en1 = addsub(en0, 21600000, 0), en2 = ifelse(en0, en0, en1);
  // The outer sweep must be positive: 343.76 - 180 is 163.76 degrees here, and equal angles give a
  // full turn.
  const double sw0 = addsub(en2, 0, st_ang), sw1 = addsub(sw0, 21600000, 0), sw_ang = ifelse(sw0, sw0, sw1);

  PresetPathBuilder path(s.w, s.h);
  path.move_to(x_e, y_e);
  path = arc(std::move(path), rw1, rh1, st_ang, sw_ang);
  path.line_to(x_gp, y_gp);
  path.line_to(x_a, y_a);
  path.line_to(x_bp, y_bp);
  path.line_to(x_c, y_c);
  path = arc(std::move(path), rw2, rh2, ist_ang, isw_ang);
  path.close();
  return std::move(path.commands);
}

}  // namespace qo::drawingml::presets
