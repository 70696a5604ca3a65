// The catalogue of preset names: fixed outlines, the "star" prefix, the builders with their own
// machinery, the aliases, then the names evaluated in guide units or recognised as nothing.
#include <array>
#include <limits>

#include "model/drawing/presets/preset_builders.h"
#include "model/drawing/presets/preset_standard_shapes.h"

namespace qo::drawingml {
namespace {

using presets::adjust_value;
using presets::BoxScale;
using presets::PresetPoint;

// These are 0.5 plus and minus half the cubic constant for a quarter circle, 0.5 ± 0.5 × 0.55228.
// They must change together, or the quarters no longer meet smoothly.
constexpr double ellipse_near = 0.7761423749153968, ellipse_far = 0.22385762508460322;

GeometryPath ellipse_geometry() {
  using namespace geometry_path;
  return {Move{1, 0.5},
          Cubic{1, ellipse_near, ellipse_near, 1, 0.5, 1},
          Cubic{ellipse_far, 1, 0, ellipse_near, 0, 0.5},
          Cubic{0, ellipse_far, ellipse_far, 0, 0.5, 0},
          Cubic{ellipse_near, 0, 1, ellipse_far, 1, 0.5},
          Close{}};
}

GeometryPath fixed_polygon(std::initializer_list<PresetPoint> points) {
  return presets::polygon_commands(std::span(points.begin(), points.size()));
}

GeometryPath hexagon_geometry(const PresetAdjustments& adjustments, double aspect) {
  const BoxScale box = presets::box_scale(aspect);
  // The limit is half the width in the units of `box`, so x1 stops at 0.5, where the two upper
  // corners meet without crossing. With box.w 2, an adjust value of 0.25 gives 0.125.
  const double x1 = adjust_value(adjustments, "adj", 0.25, 0, 0.5 * box.w) / box.w;
  // The default vf times the sine of 60 degrees is 1, so dy is 0.5 and the flat edges touch the
  // box; a smaller vf leaves space above and below.
  const double dy = 0.5 * adjust_value(adjustments, "vf", 1.1547, 0, 1.1547) * 0.8660254037844387;
  return fixed_polygon({{x1, 0.5 - dy}, {1 - x1, 0.5 - dy}, {1, 0.5}, {1 - x1, 0.5 + dy}, {x1, 0.5 + dy}, {0, 0.5}});
}

GeometryPath octagon_geometry(const PresetAdjustments& adjustments, double aspect) {
  const BoxScale box = presets::box_scale(aspect);
  const double a = adjust_value(adjustments, "adj", 0.29289, 0, 0.5);
  // Dividing one cut length by each side gives 45-degree corners whatever the box's proportions.
  // In a square the default makes a regular octagon, with sides of 1 − 2 × 0.29289 = 0.41422.
  const double x1 = a / box.w, y1 = a / box.h;
  return fixed_polygon({{x1, 0}, {1 - x1, 0}, {1, y1}, {1, 1 - y1}, {1 - x1, 1}, {x1, 1}, {0, 1 - y1}, {0, y1}});
}

GeometryPath donut_geometry(const PresetAdjustments& adjustments, double aspect) {
  const BoxScale box = presets::capped_box_scale(aspect);
  const double adj = adjust_value(adjustments, "adj", 0.25, 0, 0.5);
  constexpr double pi = presets::guide::pi;
  presets::PresetPathBuilder path(box.w, box.h);
  path.move_to(0, box.h / 2);
  path = presets::append_arc_to(std::move(path), box.w / 2, box.h / 2, pi, 2 * pi);
  path.close();
  path.move_to(adj, box.h / 2);
  // The inner outline runs the opposite way round, so it is a hole under the nonzero winding rule
  // as well as under even-odd. Taking `adj` off both radii makes the ring equally thick at its
  // sides, top and bottom.
  path = presets::append_arc_to(std::move(path), box.w / 2 - adj, box.h / 2 - adj, pi, -2 * pi);
  path.close();
  return std::move(path.commands);
}

GeometryPath corner_geometry(const PresetAdjustments& adjustments, double aspect) {
  const BoxScale box = presets::capped_box_scale(aspect);
  // adj1 is the height of the foot and adj2 the width of the upright, each limited to its own side
  // of the box. In a 2 by 1 box the defaults put the inner corner at (0.5, 0.5).
  const double adj1 = adjust_value(adjustments, "adj1", 0.5, 0, box.h);
  const double adj2 = adjust_value(adjustments, "adj2", 0.5, 0, box.w);
  const PresetPoint points[] = {{0, 0},          {adj2, 0},   {adj2, box.h - adj1}, {box.w, box.h - adj1},
                                {box.w, box.h}, {0, box.h}};
  return presets::scaled_polygon_commands(box.w, box.h, points);
}

GeometryPath folded_corner_geometry(const PresetAdjustments& adjustments, double aspect) {
  const BoxScale box = presets::capped_box_scale(aspect);
  const double d = adjust_value(adjustments, "adj", 0.16667, 0, 0.5);
  const double w = box.w, h = box.h;
  const PresetPoint body[] = {{0, 0}, {w, 0}, {w, h - d}, {w - d, h}, {0, h}};
  // The flap is a second sub-path that shares the cut edge with the body; its third point lies
  // inside, a fifth of d from the fold's inner corner. With w = h = 1 and d = 0.2, that is (0.84,
  // 0.84).
  const PresetPoint fold[] = {{w - d, h}, {w - d + d / 5, h - d + d / 5}, {w, h - d}};
  GeometryPath out = presets::scaled_polygon_commands(w, h, body);
  const GeometryPath second = presets::scaled_polygon_commands(w, h, fold);
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

// x = adj / W for the shapes whose adjust value runs along the width.
double width_fraction(const PresetAdjustments& adjustments, double aspect, double fallback, double high_in_w) {
  const BoxScale box = presets::box_scale(aspect);
  // The bound grows with the width, so the result stays between 0 and `high_in_w`, while the
  // default is a fixed length: 0.25 in a box of width 2 gives 0.125.
  return adjust_value(adjustments, "adj", fallback, 0, high_in_w * box.w) / box.w;
}

// The rest of a name after "star", read as an unsigned decimal with an optional "+".
std::optional<std::uint64_t> star_count(std::string_view digits) {
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  // Covers both "star" and "star+". Leading zeros do pass, so "star05" counts as 5.
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = std::uint64_t(c - '0');
    // Tests for overflow before it can happen, since unsigned arithmetic would wrap silently and a
    // very long number could land on a real star count.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<GeometryPath> group_a(std::string_view name, const PresetAdjustments& adjustments, double aspect) {
  if (name == "rect") return fixed_polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  if (name == "line" || name == "straightConnector1") {
    return GeometryPath{geometry_path::Move{0, 0}, geometry_path::Line{1, 1}};
  }
  if (name == "plus") return presets::plus_geometry(aspect, presets::find_adjust_value(adjustments, "adj"));
  if (name == "ellipse") return ellipse_geometry();
  if (name == "diamond" || name == "flowChartDecision") return fixed_polygon({{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}});
  if (name == "hexagon") return hexagon_geometry(adjustments, aspect);
  if (name == "octagon") return octagon_geometry(adjustments, aspect);
  if (name == "pentagon" || name == "flowChartOffpageConnector") return presets::regular_polygon_geometry(5);
  if (name == "heptagon") return presets::regular_polygon_geometry(7);
  if (name == "decagon") return presets::regular_polygon_geometry(10);
  if (name == "dodecagon") return presets::regular_polygon_geometry(12);
  if (name == "triangle" || name == "isosTriangle") {
    const double apex = adjust_value(adjustments, "adj", 0.5, 0, 1);
    return fixed_polygon({{apex, 0}, {1, 1}, {0, 1}});
  }
  if (name == "rtTriangle") return fixed_polygon({{0, 0}, {1, 1}, {0, 1}});
  // `round_rect_geometry` does not limit its radius, so pinning to 0.5 here is what keeps
  // neighbouring corners from overlapping.
  if (name == "roundRect") return presets::round_rect_geometry(aspect, adjust_value(adjustments, "adj", 0.16667, 0, 0.5));
  if (name == "trapezoid") {
    // At the limit of 0.5 the top edge shrinks to a point; beyond it the slanted sides would
    // cross.
    const double x = width_fraction(adjustments, aspect, 0.25, 0.5);
    return fixed_polygon({{x, 0}, {1 - x, 0}, {1, 1}, {0, 1}});
  }
  if (name == "parallelogram") {
    const double x = width_fraction(adjustments, aspect, 0.25, 1);
    return fixed_polygon({{x, 0}, {1, 0}, {1 - x, 1}, {0, 1}});
  }
  return std::nullopt;
}

std::optional<GeometryPath> group_b(std::string_view name, const PresetAdjustments& adjustments, double aspect) {
  const BoxScale capped = presets::capped_box_scale(aspect);
  if (name == "donut") return donut_geometry(adjustments, aspect);
  if (name == "noSmoking") return presets::no_smoking_geometry(capped, adjustments);
  if (name == "corner") return corner_geometry(adjustments, aspect);
  if (name == "ribbon") return presets::ribbon_geometry(capped, adjustments);
  if (name == "ellipseRibbon") return presets::ellipse_ribbon_geometry(capped, adjustments);
  for (std::string_view direction : {"up", "down", "left", "right"}) {
    // The exact length keeps "upDownArrow" from passing as "up" and "leftRightArrow" as "left":
    // both fit the prefix and suffix, and both are drawn further down.
    if (name.size() == direction.size() + 5 && name.starts_with(direction) && name.ends_with("Arrow")) {
      return presets::block_arrow_geometry(direction, presets::find_adjust_value(adjustments, "adj1"),
                                           presets::find_adjust_value(adjustments, "adj2"), aspect);
    }
  }
  if (name == "chevron") {
    const double x = width_fraction(adjustments, aspect, 0.5, 1);
    // The notch at the back is as deep as the point is long, so the band has parallel edges.
    return fixed_polygon({{0, 0}, {1 - x, 0}, {1, 0.5}, {1 - x, 1}, {0, 1}, {x, 0.5}});
  }
  if (name == "homePlate") {
    const double x = width_fraction(adjustments, aspect, 0.5, 1);
    return fixed_polygon({{0, 0}, {1 - x, 0}, {1, 0.5}, {1 - x, 1}, {0, 1}});
  }
  if (name == "bentArrow") return presets::bent_arrow_geometry(capped, adjustments);
  if (name == "upDownArrow") {
    return fixed_polygon({{0.5, 0}, {1, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {1, 0.75}, {0.5, 1}, {0, 0.75},
                          {0.25, 0.75}, {0.25, 0.25}, {0, 0.25}});
  }
  if (name == "leftRightArrow") {
    return fixed_polygon({{0, 0.5}, {0.25, 0}, {0.25, 0.25}, {0.75, 0.25}, {0.75, 0}, {1, 0.5}, {0.75, 1},
                          {0.75, 0.75}, {0.25, 0.75}, {0.25, 1}});
  }
  if (name == "foldedCorner") return folded_corner_geometry(adjustments, aspect);
  if (name == "mathMultiply") return presets::math_multiply_geometry(capped, adjustments);
  if (name == "cloudCallout") return presets::cloud_preset_geometry(capped.w, capped.h, adjustments);
  // The length is tested first so that index 13 exists. Any other last character falls through,
  // and the name ends as nothing.
  if (name.size() == 14 && name.starts_with("bentConnector") && name[13] >= '2' && name[13] <= '5') {
    return presets::bent_connector_geometry(name[13] - '0', presets::find_adjust_value(adjustments, "adj1"));
  }
  if (name.size() == 16 && name.starts_with("curvedConnector") && name[15] >= '2' && name[15] <= '5') {
    return presets::curved_connector_geometry(name[15] - '0');
  }
  // Half the shorter side is the largest radius that fits, and it turns the two short sides into
  // half circles.
  if (name == "flowChartTerminator") return presets::round_rect_geometry(aspect, 0.5);
  if (name == "flowChartInputOutput" || name == "flowChartManualInput") {
    return fixed_polygon({{0.25, 0}, {1, 0}, {0.75, 1}, {0, 1}});
  }
  if (name == "wedgeEllipseCallout") return presets::wedge_ellipse_callout_geometry(capped, adjustments);
  if (name == "wedgeRoundRectCallout") return presets::wedge_round_rect_callout_geometry(capped, adjustments);
  return std::nullopt;
}

// Names drawn as another preset; their adjust values have no effect.
std::optional<std::string_view> alias_of(std::string_view name) {
  // The stated size must match the list: with fewer names the spare entries would be empty views,
  // and an empty name would then draw a rectangle.
  static constexpr std::array<std::string_view, 11> rectangles = {
      "textBox",           "flowChartProcess",         "flowChartDisplay",         "flowChartPreparation",
      "flowChartMagneticTape", "flowChartMagneticDisk", "flowChartMagneticDrum",  "flowChartInternalStorage",
      "flowChartManualOperation", "flowChartAlternateProcess", "flowChartPredefinedProcess"};
  for (std::string_view alias : rectangles) {
    if (name == alias) return "rect";
  }
  if (name == "flowChartConnector") return "ellipse";
  return std::nullopt;
}

}  // namespace

// Tries the groups in order and stops at the first that knows the name: plain shapes, stars,
// shapes with their own builders, aliases, then the extended names. Names are compared byte for
// byte, so a different letter case is not recognised.
std::optional<GeometryPath> build_preset_geometry(std::string_view name, const PresetAdjustments& adjustments,
                                                  double aspect) {
  if (auto path = group_a(name, adjustments, aspect)) return path;
  if (name.size() >= 4 && name.starts_with("star")) {
    const std::optional<std::uint64_t> count = star_count(name.substr(4));
    const std::optional<presets::StarRow> row = count ? presets::star_row(*count) : std::nullopt;
    // A name starting with "star" is settled here: "star9" or "starfish" yields nothing without
    // being tried further down, so a new preset with this prefix has to be handled earlier.
    if (!row) return std::nullopt;
    return presets::star_geometry(*row, presets::find_adjust_value(adjustments, "adj"));
  }
  if (auto path = group_b(name, adjustments, aspect)) return path;
  // One level of recursion is enough, as `group_a` answers both "rect" and "ellipse". Aliases that
  // pointed at each other would recurse without end.
  if (const auto canonical = alias_of(name)) return build_preset_geometry(*canonical, adjustments, aspect);
  return build_extended_preset_geometry(name, adjustments, aspect);
}

// Does not fall back to the other groups, so a direct call with a name such as "rect" yields
// nothing.
std::optional<GeometryPath> build_extended_preset_geometry(std::string_view name,
                                                           const PresetAdjustments& adjustments, double aspect) {
  const BoxScale capped = presets::capped_box_scale(aspect);
  if (name == "swooshArrow") return presets::swoosh_arrow_geometry(capped, adjustments);
  if (name == "circularArrow") return presets::circular_arrow_geometry(capped, adjustments);
  if (name == "wedgeRectCallout") return presets::wedge_rect_callout_geometry(capped, adjustments);
  // "arc", "cube", "ribbon2", "leftBrace" and "rightBrace" are known and drawn as nothing, like
  // every name outside the catalogue.
  return std::nullopt;
}

}  // namespace qo::drawingml
