/*
 * Computes outlines for presets that need trigonometry, curves or corrections for the box's
 * proportions. Functions work out corner points or arcs and pass them to the shared path helpers,
 * or write the curve commands themselves. Adjust values get a default when missing and are pinned
 * to a range before they reach any angle or division. Nothing is kept between calls.
 */
#include "model/drawing/presets/preset_builders.h"

#include <algorithm>
#include <vector>

namespace qo::drawingml::presets {
namespace {

constexpr double kappa = 0.5522847498307936;

// Infinity and NaN count as missing here, which matters because `pinned` would let a NaN through:
// both of its comparisons with NaN are false.
double optional_or(std::optional<double> value, double fallback) {
  return value && std::isfinite(*value) ? *value : fallback;
}

double pinned(double value, double low, double high) { return std::min(std::max(value, low), high); }

// The eleven arcs of the cloud outline in a 43200 box: radii, then start and swing in
// sixty-thousandths of a degree.
struct CloudArc {
  double w_radius, h_radius, start, swing;
};
constexpr CloudArc cloud_arcs[] = {
    {6753, 9190, -11429249, 7426832}, {5333, 7267, -8646143, 5396714},  {4365, 5945, -8748475, 5983381},
    {4857, 6595, -7859164, 7034504},  {5333, 7273, -4722533, 6541615},  {6775, 9220, -2776035, 7816140},
    {5785, 7867, 37501, 6842000},     {6752, 9215, 1347096, 6910353},   {7720, 10543, 3974558, 4542661},
    {4360, 5918, -16496525, 8804134}, {4345, 5945, -14809710, 9151131},
};

// Starts at the rightmost point because the arc begins at angle 0 from the current point. The
// builder passes through by value, so the caller must assign the result back.
PresetPathBuilder circle(PresetPathBuilder builder, double cx, double cy, double r) {
  builder.move_to(cx + r, cy);
  builder = append_arc_to(std::move(builder), r, r, 0, 2 * guide::pi);
  builder.close();
  return builder;
}

}  // namespace

std::optional<StarRow> star_row(std::uint64_t points) {
  static constexpr StarRow rows[] = {
      {4, 0.125, 1, 1},          {5, 0.19098, 1.05146, 1.10557}, {6, 0.28868, 1.1547, 1},
      {7, 0.34601, 1.02572, 1.0521}, {8, 0.375, 1, 1},           {10, 0.42533, 1.05146, 1},
      {12, 0.375, 1, 1},         {16, 0.375, 1, 1},              {24, 0.375, 1, 1},
      {32, 0.375, 1, 1},
  };
  for (const StarRow& row : rows) {
    // Widening the row's count instead of narrowing `points` keeps a huge number from matching by
    // wraparound: 4294967301 cut to 32 bits would equal 5.
    if (std::uint64_t(row.points) == points) return row;
  }
  return std::nullopt;
}

GeometryPath regular_polygon_geometry(int vertices) {
  std::vector<PresetPoint> points;
  points.reserve(std::size_t(vertices));
  for (int i = 0; i < vertices; ++i) {
    const double phi = 2 * guide::pi * i / vertices - guide::pi / 2;
    points.push_back({0.5 + 0.5 * std::cos(phi), 0.5 + 0.5 * std::sin(phi)});
  }
  return polygon_commands(points);
}

// Outer and inner vertices alternate, starting with a tip at the top. hf and vf stretch the radii
// so that the tips reach the box edges: with five points, the right-hand tip lies 18 degrees above
// the centre, at x = 0.5 + 0.52573 × 0.95106 = 1.
GeometryPath star_geometry(const StarRow& row, std::optional<double> adj) {
  const double inner = 2 * pinned(optional_or(adj, row.default_adj), 0, 0.5);
  std::vector<PresetPoint> points;
  points.reserve(std::size_t(2 * row.points));
  for (int k = 0; k < 2 * row.points; ++k) {
    const double phi = k * guide::pi / row.points - guide::pi / 2;
    const double r = k % 2 == 0 ? 1 : inner;
    points.push_back({0.5 + r * (row.hf / 2) * std::cos(phi), row.vf / 2 + r * (row.vf / 2) * std::sin(phi)});
  }
  return polygon_commands(points);
}

GeometryPath round_rect_geometry(double aspect, double radius) {
  const BoxScale scale = box_scale(aspect);
  // Dividing by each side keeps the corners circular in a box that is not square: radius 0.25 with
  // a scale of 2 by 1 gives rx 0.125 and ry 0.25.
  const double rx = radius / scale.w, ry = radius / scale.h;
  const double kx = kappa * rx, ky = kappa * ry;
  using namespace geometry_path;
  return {Move{rx, 0},
          Line{1 - rx, 0},
          Cubic{1 - rx + kx, 0, 1, ry - ky, 1, ry},
          Line{1, 1 - ry},
          Cubic{1, 1 - ry + ky, 1 - rx + kx, 1, 1 - rx, 1},
          Line{rx, 1},
          Cubic{rx - kx, 1, 0, 1 - ry + ky, 0, 1 - ry},
          Line{0, ry},
          Cubic{0, ry - ky, rx - kx, 0, rx, 0},
          Close{}};
}

GeometryPath plus_geometry(double aspect, std::optional<double> adj) {
  const BoxScale scale = box_scale(aspect);
  const double a = pinned(optional_or(adj, 0.25), 0, 0.5);
  const double x1 = a / scale.w, y1 = a / scale.h;
  const PresetPoint points[] = {{0, y1},      {x1, y1},     {x1, 0},      {1 - x1, 0},     {1 - x1, y1}, {1, y1},
                                {1, 1 - y1},  {1 - x1, 1 - y1}, {1 - x1, 1}, {x1, 1},     {x1, 1 - y1}, {0, 1 - y1}};
  return polygon_commands(points);
}

GeometryPath block_arrow_geometry(std::string_view direction, std::optional<double> adj1, std::optional<double> adj2,
                                  double aspect) {
  const BoxScale scale = box_scale(aspect);
  const bool horizontal = direction == "left" || direction == "right";
  const double length = horizontal ? scale.w : scale.h;
  // `g` is the margin beside the shaft and `t` the head's share of the length: with both adjust
  // values 0.5 and length 2, the shaft spans 0.25 to 0.75 and the head takes the last quarter.
  const double g = (1 - pinned(optional_or(adj1, 0.5), 0, 1)) / 2;
  const double t = pinned(optional_or(adj2, 0.5), 0, length) / length;
  const PresetPoint arrow[] = {{0, g}, {1 - t, g}, {1 - t, 0}, {1, 0.5}, {1 - t, 1}, {1 - t, 1 - g}, {0, 1 - g}};
  std::vector<PresetPoint> points;
  // The arrow is laid out pointing right, and the other directions mirror it or swap its axes: the
  // tip (1, 0.5) becomes (0.5, 0) for "up". An unknown direction adds no points.
  for (const PresetPoint& p : arrow) {
    if (direction == "right") points.push_back({p.x, p.y});
    if (direction == "left") points.push_back({1 - p.x, p.y});
    if (direction == "down") points.push_back({p.y, p.x});
    if (direction == "up") points.push_back({p.y, 1 - p.x});
  }
  return polygon_commands(points);
}

GeometryPath bent_connector_geometry(int count, std::optional<double> adj1) {
  const double x = pinned(optional_or(adj1, 0.5), 0, 1);
  // Beyond the elbow of two runs, the middle adjust values sit at their default of one half.
  std::vector<PresetPoint> points;
  switch (count) {
    case 2: points = {{0, 0}, {x, 0}, {x, 1}, {1, 1}}; break;
    case 3: {
      // Its guide x1 = w × adj1 within the handle's range, which lets the middle run leave the
      // box: that is how a connector routes around the shapes it joins.
      const double x1 = pinned(optional_or(adj1, 0.5), -21474.83647, 21474.83647);
      points = {{0, 0}, {x1, 0}, {x1, 1}, {1, 1}};
      break;
    }
    case 4: points = {{0, 0}, {x, 0}, {x, 0.5}, {1, 0.5}, {1, 1}}; break;
    default: points = {{0, 0}, {x, 0}, {x, 0.5}, {0.5, 0.5}, {0.5, 1}, {1, 1}}; break;
  }
  return polyline_commands(points);
}

GeometryPath curved_connector_geometry(int count) {
  GeometryPath out{geometry_path::Move{0, 0}};
  for (int i = 1; i < count; ++i) {
    // Both control points sit at the middle x, so a piece leaves and arrives horizontally and
    // joins its neighbour smoothly. A count of 3 gives pieces from 0 to 0.5 and from 0.5 to 1; a
    // count of 1 never reaches the division.
    const double c = double(i - 1) / (count - 1), b = double(i) / (count - 1), m = (c + b) / 2;
    out.emplace_back(geometry_path::Cubic{m, c, m, b, b, b});
  }
  return out;
}

GeometryPath cloud_preset_geometry(double w, double h, const PresetAdjustments& adjustments) {
  PresetPathBuilder cloud(43200, 43200);
  cloud.move_to(3900, 14370);
  for (const CloudArc& arc : cloud_arcs) {
    cloud = append_arc_to(std::move(cloud), arc.w_radius, arc.h_radius, guide::to_radians(arc.start),
                          guide::to_radians(arc.swing));
  }
  cloud.close();

  const double adj1 = adjust_value(adjustments, "adj1", -0.20833, -100, 100);
  const double adj2 = adjust_value(adjustments, "adj2", 0.625, -100, 100);
  const double tip_x = w / 2 + adj1 * w, tip_y = h / 2 + adj2 * h;
  const double pang = std::atan2(adj2 * h, adj1 * w);
  // Turns the direction from centre to tip into the ellipse's parameter angle, since the two
  // differ when w and h do; g6 and g7 then lead from the tip to the ellipse's edge.
  const double e = std::atan2((w / 2) * std::sin(pang), (h / 2) * std::cos(pang));
  const double g6 = w / 2 + (w / 2) * std::cos(e) - tip_x, g7 = h / 2 + (h / 2) * std::sin(e) - tip_y;
  const double g8 = std::hypot(g6, g7);
  const double ux = g8 > 0 ? g6 / g8 : 0, uy = g8 > 0 ? g7 / g8 : 0;
  // In units of 1/21600, the circles take up 600 + 2400 + 3600 = 6600 between tip and ellipse, and
  // the rest splits into three equal gaps. At a distance of 13200 the gap is 2200, so the centres
  // lie 4000 and 9200 from the tip; below 6600 the gap is negative and the circles overlap.
  const double g11 = (g8 - 6600.0 / 21600) / 3;

  PresetPathBuilder tail(w, h);
  // Commands hold fractions of the box, so the cloud drawn on a 43200 square can precede circles
  // drawn in w by h units.
  tail.commands = std::move(cloud.commands);
  tail = circle(std::move(tail), tip_x, tip_y, 600.0 / 21600);
  const double d2 = 1800.0 / 21600 + g11, d3 = 4800.0 / 21600 + 2 * g11;
  tail = circle(std::move(tail), tip_x + ux * d2, tip_y + uy * d2, 1200.0 / 21600);
  tail = circle(std::move(tail), tip_x + ux * d3, tip_y + uy * d3, 1800.0 / 21600);
  return std::move(tail.commands);
}

}  // namespace qo::drawingml::presets
