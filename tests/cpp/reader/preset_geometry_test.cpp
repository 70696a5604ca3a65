/*
 * Fixes the outlines that build_preset_geometry returns for a shape name, adjust values and an
 * aspect ratio (width over height). Coordinates are fractions of the shape's box, 0 to 1 on each
 * axis with y growing downward, though some tails and connectors reach outside. Most tests take a
 * path through preset, then reduce it to corner points with vertices or to all its numbers with
 * numbers. Arc building is tested directly on PresetPathBuilder, and the closing tests sweep a
 * list of names with missing, non-finite and extreme values.
 */
#include "model/drawing/preset_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/drawing/presets/preset_path_builder.h"

namespace qo::drawingml {
namespace {

using namespace geometry_path;
using presets::PresetPathBuilder;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// An unknown name records a failure and yields an empty path, so a loop over many names can report
// each one that fails.
GeometryPath preset(std::string_view name, const PresetAdjustments& adjustments = {}, double aspect = 1) {
  auto path = build_preset_geometry(name, adjustments, aspect);
  EXPECT_TRUE(path) << name;
  return path ? *path : GeometryPath{};
}

// Every coordinate of the path, in order.
std::vector<double> numbers(const GeometryPath& path) {
  std::vector<double> out;
  for (const GeometryPathCommand& command : path) {
    std::visit(
        [&](const auto& c) {
          using C = std::decay_t<decltype(c)>;
          // The branches must be if constexpr, since each command type has different members and
          // the unused ones would not compile. Close matches none of them and adds no numbers.
          if constexpr (std::is_same_v<C, Move> || std::is_same_v<C, Line>) out.insert(out.end(), {c.x, c.y});
          if constexpr (std::is_same_v<C, Quad>) out.insert(out.end(), {c.cpx, c.cpy, c.x, c.y});
          if constexpr (std::is_same_v<C, Cubic>) out.insert(out.end(), {c.cp1x, c.cp1y, c.cp2x, c.cp2y, c.x, c.y});
        },
        command);
  }
  return out;
}

// The end points of moves and lines.
std::vector<std::pair<double, double>> vertices(const GeometryPath& path) {
  std::vector<std::pair<double, double>> out;
  for (const GeometryPathCommand& command : path) {
    if (const auto* m = std::get_if<Move>(&command)) out.emplace_back(m->x, m->y);
    if (const auto* l = std::get_if<Line>(&command)) out.emplace_back(l->x, l->y);
  }
  return out;
}

// Each control value is 0.5 plus or minus 0.5 × 0.55228, the usual handle length for a quarter
// circle: 0.5 + 0.27614 = 0.77614. The comparison is exact, so even a reordered calculation that
// changes the last bit will fail.
TEST(PresetGeometry, EllipseIsFourQuarterArcs) {
  const GeometryPath expected = {Move{1, 0.5},
                                 Cubic{1, 0.7761423749153968, 0.7761423749153968, 1, 0.5, 1},
                                 Cubic{0.22385762508460322, 1, 0, 0.7761423749153968, 0, 0.5},
                                 Cubic{0, 0.22385762508460322, 0.22385762508460322, 0, 0.5, 0},
                                 Cubic{0.7761423749153968, 0, 1, 0.22385762508460322, 1, 0.5},
                                 Close{}};
  EXPECT_EQ(preset("ellipse"), expected);
}

TEST(PresetGeometry, NamesAliasesAndStarCounts) {
  // The adjust value and the aspect of 2 must have no effect on a plain rectangle.
  EXPECT_EQ(preset("textBox", {{"adj", 0.3}}, 2), preset("rect"));
  EXPECT_EQ(preset("flowChartConnector"), preset("ellipse"));
  EXPECT_EQ(preset("flowChartPredefinedProcess"), preset("rect"));
  // The long star number is 2^64 + 5, which would wrap round to the valid count 5 if overflow were
  // not caught. Names are case-sensitive, and 3 and 9 are numbers but not supported counts.
  for (const char* absent : {"Rect", "star", "star3", "star9", "star-5", "star5x", "star18446744073709551621",
                             "star+", "arc", "cube", "ribbon2", "leftBrace", "rightBrace", "cloud", "noSuchShape", ""}) {
    EXPECT_FALSE(build_preset_geometry(absent, {}, 1)) << absent;
  }
  // The count is read as a number, so a leading zero or plus sign makes no difference; a star has
  // an outer and an inner vertex per point, hence 2 × 5 = 10.
  EXPECT_EQ(vertices(preset("star05")).size(), 10u);
  EXPECT_EQ(preset("star05"), preset("star5"));
  EXPECT_EQ(preset("star+5"), preset("star5"));
  for (int points : {4, 5, 6, 7, 8, 10, 12, 16, 24, 32}) {
    EXPECT_EQ(vertices(preset("star" + std::to_string(points))).size(), std::size_t(2 * points)) << points;
  }
}

TEST(PresetGeometry, ArcToCutsAtQuarterTurns) {
  constexpr double pi = presets::guide::pi;
  PresetPathBuilder quarter(1, 1);
  // Starting at (1, 0) with angle 0 and unit radii puts the centre at the origin, so the arc must
  // end at (0, 1).
  quarter.current_x = 1;
  quarter = presets::append_arc_to(std::move(quarter), 1, 1, 0, pi / 2);
  ASSERT_EQ(quarter.commands.size(), 1u);
  const Cubic c = std::get<Cubic>(quarter.commands[0]);
  EXPECT_NEAR(c.cp1x, 1, 1e-15);
  EXPECT_NEAR(c.cp1y, 0.5522847498307933, 1e-15);
  EXPECT_NEAR(c.cp2x, 0.5522847498307933, 1e-15);
  EXPECT_NEAR(c.cp2y, 1, 1e-15);
  EXPECT_NEAR(c.x, 0, 1e-15);
  EXPECT_NEAR(c.y, 1, 1e-15);

  // An ellipse 2 × 1 entered at the visual angle π/4: the current point sits at the parametric
  // angle atan(2), so the centre is that far back.
  PresetPathBuilder oblique(1, 1);
  oblique = presets::append_arc_to(std::move(oblique), 2, 1, pi / 4, pi / 4);
  const Cubic first = std::get<Cubic>(oblique.commands[0]);
  // A point (2 cos t, sin t) lies on the 45 degree line when sin t = 2 cos t, so tan t = 2 and t
  // is about 1.1071.
  const double t = 1.1071487177940904;
  const double cx = -2 * std::cos(t), cy = -std::sin(t);
  EXPECT_NEAR(first.x, cx + 0, 1e-12);  // ends at the visual angle π/2: straight below the centre
  EXPECT_NEAR(first.y, cy + 1, 1e-12);

  // One curve is made for each piece between quarter turns. A full turn from 0 has 4 pieces, but
  // from 0.3 it is cut at π/2, π, 3π/2 and 2π and needs 5; a swing of 7.5 quarters needs 8.
  // Negative swings are cut the same way.
  struct Case {
    double start, swing;
    std::size_t cubics;
  } cases[] = {{0, 2 * pi, 4}, {0.3, 2 * pi, 5}, {0, 7.5 * pi / 2, 8}, {0, 0, 1}, {pi, -pi, 2}, {0, -2 * pi, 4}};
  for (const Case& k : cases) {
    PresetPathBuilder b(1, 1);
    b = presets::append_arc_to(std::move(b), 1, 1, k.start, k.swing);
    EXPECT_EQ(b.commands.size(), k.cubics) << k.start << " " << k.swing;
  }
  // A swing of zero still appends one curve, with all its points on the current point, so the
  // command count never drops to nothing.
  PresetPathBuilder still(1, 1);
  still.current_x = 0.25, still.current_y = 0.75;
  still = presets::append_arc_to(std::move(still), 1, 1, 1, 0);
  EXPECT_EQ(still.commands[0], (GeometryPathCommand{Cubic{0.25, 0.75, 0.25, 0.75, 0.25, 0.75}}));
  PresetPathBuilder flat(1, 1);
  flat = presets::append_arc_to(std::move(flat), 0, 1, 0.3, pi);
  EXPECT_EQ(flat.commands.size(), 3u);  // angles kept as given: 0.3 → π/2 → π → 0.3 + π
}

TEST(PresetGeometry, PolygonsAndStars) {
  const std::vector<std::pair<double, double>> pentagon = {
      {0.5, 0}, {0.975528, 0.345492}, {0.793893, 0.904508}, {0.206107, 0.904508}, {0.024472, 0.345492}};
  const auto got = vertices(preset("pentagon", {{"hf", 2}, {"vf", 2}}, 3));
  ASSERT_EQ(got.size(), pentagon.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, pentagon[i].first, 5e-7);
    EXPECT_NEAR(got[i].second, pentagon[i].second, 5e-7);
  }
  EXPECT_EQ(preset("flowChartOffpageConnector"), preset("pentagon"));

  for (double adj : {0.0}) {
    const auto star = vertices(preset("star5", {{"adj", adj}}));
    // Odd indexes are the inner vertices. With adj 0 the inner radius is zero, so they all fall on
    // the star's centre, which lies at 0.552785 and not at half the height.
    for (std::size_t k = 1; k < star.size(); k += 2) {
      EXPECT_NEAR(star[k].first, 0.5, 1e-12);
      EXPECT_NEAR(star[k].second, 0.552785, 1e-6);
    }
  }
  // Values above 0.5 act as 0.5.
  EXPECT_EQ(preset("star5", {{"adj", 0.7}}), preset("star5", {{"adj", 0.5}}));
  const auto star4 = vertices(preset("star4"));
  ASSERT_EQ(star4.size(), 8u);
  EXPECT_EQ(star4[0], (std::pair<double, double>{0.5, 0}));
  // Without an adjust value the inner vertices of this star lie 0.125 from the centre of the box.
  EXPECT_NEAR(std::hypot(star4[1].first - 0.5, star4[1].second - 0.5), 0.125, 1e-12);
}

TEST(PresetGeometry, AdjustedOutlines) {
  const auto hexagon = vertices(preset("hexagon"));
  // The offset is 0.5 × 1.1547 × sin 60°, slightly under one half, so the top edge stops just
  // short of 0. Index 0 is on the top edge and index 4 on the bottom one.
  EXPECT_EQ(hexagon[0].second, 0.5 - 0.49999976687494574);
  EXPECT_EQ(hexagon[4].second, 0.5 + 0.49999976687494574);
  EXPECT_EQ(preset("hexagon", {{"vf", 2}}), preset("hexagon", {{"vf", 1.1547}}));
  // A vf of zero is a real value and not a missing one: it flattens the hexagon onto the middle
  // line.
  const auto flat = vertices(preset("hexagon", {{"vf", 0}}));
  EXPECT_EQ(flat[0].second, 0.5);
  EXPECT_EQ(flat[4].second, 0.5);
  EXPECT_EQ(vertices(preset("triangle", {{"adj", 1.5}}))[0], (std::pair<double, double>{1, 0}));

  // The radius is half the shorter side. In a box twice as wide as high that is 0.25 of the width
  // but 0.5 of the height, so the straight top edge runs from 0.25 to 0.75 and the first corner
  // ends at y 0.5.
  const GeometryPath round = preset("roundRect", {{"adj", 0.5}}, 2);
  EXPECT_EQ(round[0], (GeometryPathCommand{Move{0.25, 0}}));
  EXPECT_EQ(round[1], (GeometryPathCommand{Line{0.75, 0}}));
  EXPECT_EQ(std::get<Cubic>(round[2]).y, 0.5);
  EXPECT_EQ(preset("flowChartTerminator", {}, 2), round);

  // With no fold the fold points collapse onto the corner (1, 1) instead of being removed, so the
  // path keeps its eight vertices.
  const GeometryPath folded = preset("foldedCorner", {{"adj", 0}}, 1.5);
  EXPECT_EQ(vertices(folded), (std::vector<std::pair<double, double>>{
                                  {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 1}}));

  // These outlines ignore both adjust values and aspect.
  for (const char* fixed : {"upDownArrow", "leftRightArrow", "flowChartInputOutput", "flowChartManualInput",
                            "pentagon", "heptagon", "decagon", "dodecagon"}) {
    EXPECT_EQ(preset(fixed, {{"adj", 0.1}, {"adj1", 0.9}, {"adj2", 0.2}}, 3), preset(fixed)) << fixed;
  }
  EXPECT_EQ(preset("flowChartManualInput"), preset("flowChartInputOutput"));
}

// Adjust values are measured in the shorter side and then converted to fractions of each axis. For
// the plus with adj 0.5 and aspect 2, the arm inset is 0.5 / 2 = 0.25 across and 0.5 down. With
// aspect 0.5 the width is the shorter side, so the up arrow's adj2 of 1 gives a head 0.5 of the
// height. The trapezoid with adj 2 shows the limit: its top corners meet at 0.5 and do not cross.
TEST(PresetGeometry, PolygonsScaleTheirAdjustValuesByTheBox) {
  using Points = std::vector<std::pair<double, double>>;
  struct Case {
    const char* name;
    PresetAdjustments adjustments;
    double aspect;
    Points expected;
  } cases[] = {
      {"plus", {{"adj", 0.5}}, 2,
       {{0, 0.5}, {0.25, 0.5}, {0.25, 0}, {0.75, 0}, {0.75, 0.5}, {1, 0.5}, {1, 0.5}, {0.75, 0.5}, {0.75, 1},
        {0.25, 1}, {0.25, 0.5}, {0, 0.5}}},
      {"octagon", {{"adj", 0.2}}, 2, {{0.1, 0}, {0.9, 0}, {1, 0.2}, {1, 0.8}, {0.9, 1}, {0.1, 1}, {0, 0.8}, {0, 0.2}}},
      {"trapezoid", {{"adj", 0.5}}, 2, {{0.25, 0}, {0.75, 0}, {1, 1}, {0, 1}}},
      {"trapezoid", {{"adj", 2}}, 2, {{0.5, 0}, {0.5, 0}, {1, 1}, {0, 1}}},
      {"parallelogram", {{"adj", 1}}, 2, {{0.5, 0}, {1, 0}, {0.5, 1}, {0, 1}}},
      {"chevron", {{"adj", 1}}, 2, {{0, 0}, {0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 1}, {0.5, 0.5}}},
      {"homePlate", {{"adj", 0.2}}, 1, {{0, 0}, {0.8, 0}, {1, 0.5}, {0.8, 1}, {0, 1}}},
      {"corner", {{"adj1", 0.25}, {"adj2", 0.5}}, 2, {{0, 0}, {0.25, 0}, {0.25, 0.75}, {1, 0.75}, {1, 1}, {0, 1}}},
      {"rightArrow", {{"adj1", 0.5}, {"adj2", 1}}, 2,
       {{0, 0.25}, {0.5, 0.25}, {0.5, 0}, {1, 0.5}, {0.5, 1}, {0.5, 0.75}, {0, 0.75}}},
      {"upArrow", {{"adj1", 0.5}, {"adj2", 1}}, 0.5,
       {{0.25, 1}, {0.25, 0.5}, {0, 0.5}, {0.5, 0}, {1, 0.5}, {0.75, 0.5}, {0.75, 1}}},
      {"rtTriangle", {}, 3, {{0, 0}, {1, 1}, {0, 1}}},
      {"diamond", {}, 3, {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}},
  };
  for (const Case& c : cases) {
    const Points got = vertices(preset(c.name, c.adjustments, c.aspect));
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-12) << c.name << " " << i;
      EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-12) << c.name << " " << i;
    }
  }
  // The donut's hole starts adj in from the left edge, in units of the shorter side.
  const Points donut = vertices(preset("donut", {{"adj", 0.25}}, 2));
  ASSERT_EQ(donut.size(), 2u);
  EXPECT_EQ(donut[1], (std::pair<double, double>{0.125, 0.5}));
}

TEST(PresetGeometry, ArrowsAndConnectors) {
  // The tip is the fourth vertex in each of the four arrow outlines, so the same index serves
  // every direction.
  auto tip = [](std::string_view name) { return vertices(preset(name))[3]; };
  EXPECT_EQ(tip("rightArrow"), (std::pair<double, double>{1, 0.5}));
  EXPECT_EQ(tip("leftArrow"), (std::pair<double, double>{0, 0.5}));
  EXPECT_EQ(tip("upArrow"), (std::pair<double, double>{0.5, 0}));
  EXPECT_EQ(tip("downArrow"), (std::pair<double, double>{0.5, 1}));

  // Here adj1 stops at 1, the edge of the box, while bentConnector3 accepts values well beyond it.
  EXPECT_EQ(preset("bentConnector2", {{"adj1", 2}}), preset("bentConnector2", {{"adj1", 1}}));
  EXPECT_EQ(preset("bentConnector2", {{"adj1", 0.3}}),
            (GeometryPath{Move{0, 0}, Line{0.3, 0}, Line{0.3, 1}, Line{1, 1}}));
  EXPECT_EQ(preset("bentConnector3", {{"adj1", 0.3}}),
            (GeometryPath{Move{0, 0}, Line{0.3, 0}, Line{0.3, 1}, Line{1, 1}}));
  // The middle run of bentConnector3 may leave the box, within the handle's range.
  EXPECT_EQ(preset("bentConnector3", {{"adj1", -0.5}}),
            (GeometryPath{Move{0, 0}, Line{-0.5, 0}, Line{-0.5, 1}, Line{1, 1}}));
  EXPECT_EQ(preset("bentConnector3", {{"adj1", 1.75}}),
            (GeometryPath{Move{0, 0}, Line{1.75, 0}, Line{1.75, 1}, Line{1, 1}}));
  // The limit 21474.83647 is 2147483647, the largest signed 32-bit integer, divided by 100000.
  EXPECT_EQ(preset("bentConnector3", {{"adj1", 1e9}}), preset("bentConnector3", {{"adj1", 21474.83647}}));
  EXPECT_EQ(preset("bentConnector4", {{"adj1", 0.3}}),
            (GeometryPath{Move{0, 0}, Line{0.3, 0}, Line{0.3, 0.5}, Line{1, 0.5}, Line{1, 1}}));
  EXPECT_EQ(preset("bentConnector5", {{"adj1", 0.3}}),
            (GeometryPath{Move{0, 0}, Line{0.3, 0}, Line{0.3, 0.5}, Line{0.5, 0.5}, Line{0.5, 1}, Line{1, 1}}));
  EXPECT_EQ(preset("curvedConnector2"), (GeometryPath{Move{0, 0}, Cubic{0.5, 0, 0.5, 1, 1, 1}}));
  const GeometryPath s_curve = preset("curvedConnector3");
  ASSERT_EQ(s_curve.size(), 3u);
  // The first curve ends at the middle of the box, where the second half of the S takes over.
  EXPECT_EQ(std::get<Cubic>(s_curve[1]).x, 0.5);
  EXPECT_EQ(std::get<Cubic>(s_curve[1]).y, 0.5);
  EXPECT_EQ(preset("line"), (GeometryPath{Move{0, 0}, Line{1, 1}}));
}

// The 44 commands are one cloud outline of a move, 24 curves and a close, followed by three closed
// subpaths of six commands each, starting at 26, 32 and 38. A change in the number of curves
// shifts those fixed indexes.
TEST(PresetGeometry, CloudCalloutAndCalloutPins) {
  const GeometryPath cloud = preset("cloudCallout");
  ASSERT_EQ(cloud.size(), 44u);
  EXPECT_NEAR(std::get<Move>(cloud[0]).x, 3900.0 / 43200, 1e-15);
  EXPECT_NEAR(std::get<Move>(cloud[0]).y, 14370.0 / 43200, 1e-15);
  EXPECT_TRUE(std::holds_alternative<Close>(cloud[25]));
  for (std::size_t i = 1; i < 25; ++i) EXPECT_TRUE(std::holds_alternative<Cubic>(cloud[i])) << i;
  for (std::size_t start : {26u, 32u, 38u}) {
    EXPECT_TRUE(std::holds_alternative<Move>(cloud[start]));
    EXPECT_TRUE(std::holds_alternative<Close>(cloud[start + 5]));
  }
  // These two callouts hold adj1 at 100, whereas the rectangular one lets its tail go on to 250
  // and beyond.
  for (const char* pinned : {"wedgeEllipseCallout", "wedgeRoundRectCallout"}) {
    EXPECT_EQ(preset(pinned, {{"adj1", 250}}), preset(pinned, {{"adj1", 100}})) << pinned;
  }
  EXPECT_NE(preset("wedgeRectCallout", {{"adj1", 250}}), preset("wedgeRectCallout", {{"adj1", 100}}));
  const auto tail = vertices(preset("wedgeRectCallout", {{"adj1", 250}, {"adj2", 0}}));
  EXPECT_NEAR(tail[6].first, 0.5 + 250, 1e-9);  // the tail tip, far to the right
}

// Feeds the two sweeps below, aliases included. A shape that is not listed here gets no check for
// bad or extreme values, so a new name belongs in this list as well.
std::vector<std::string> accepted_names() {
  std::vector<std::string> names = {
      "rect", "line", "straightConnector1", "plus", "ellipse", "diamond", "flowChartDecision", "hexagon", "octagon",
      "pentagon", "heptagon", "decagon", "dodecagon", "flowChartOffpageConnector", "triangle", "isosTriangle",
      "rtTriangle", "roundRect", "trapezoid", "parallelogram", "donut", "noSmoking", "corner", "ribbon",
      "ellipseRibbon", "upArrow", "downArrow", "leftArrow", "rightArrow", "chevron", "homePlate", "bentArrow",
      "upDownArrow", "leftRightArrow", "foldedCorner", "mathMultiply", "cloudCallout", "bentConnector2",
      "bentConnector3", "bentConnector4", "bentConnector5", "curvedConnector2", "curvedConnector3",
      "curvedConnector4", "curvedConnector5", "flowChartTerminator", "flowChartInputOutput", "flowChartManualInput",
      "wedgeEllipseCallout", "wedgeRoundRectCallout", "textBox", "flowChartProcess", "flowChartConnector",
      "swooshArrow", "circularArrow", "wedgeRectCallout"};
  for (int points : {4, 5, 6, 7, 8, 10, 12, 16, 24, 32}) names.push_back("star" + std::to_string(points));
  return names;
}

// A NaN or infinite adjust value counts as missing, and an aspect that is zero, negative or not
// finite counts as 1. Every key is passed to every shape, so unused keys must do no harm. Because
// NaN never equals itself, the comparisons would also fail if one slipped into a coordinate.
TEST(PresetGeometry, DefaultsForMissingOrNonFiniteValuesAndOddAspects) {
  for (const std::string& name : accepted_names()) {
    const GeometryPath defaults = preset(name);
    PresetAdjustments junk;
    for (const char* key : {"adj", "adj1", "adj2", "adj3", "adj4", "adj5", "vf"}) junk[key] = nan;
    EXPECT_EQ(preset(name, junk), defaults) << name;
    for (const char* key : {"adj", "adj1", "adj2", "adj3", "adj4", "adj5", "vf"}) junk[key] = inf;
    EXPECT_EQ(preset(name, junk), defaults) << name;
    for (double aspect : {0.0, -2.0, inf, nan}) EXPECT_EQ(preset(name, {}, aspect), defaults) << name << " " << aspect;
  }
}

// Finite input alone does not ensure finite output: 1e300 divided by an aspect of 1e-300 exceeds
// the range of a double. Values therefore have to be limited before they are scaled by the box,
// and infinity minus infinity or zero times infinity would show up here as NaN. Each name runs
// through 7 values and 7 aspects, 49 paths in all.
TEST(PresetGeometry, ExtremeInputsGiveFiniteNumbers) {
  for (const std::string& name : accepted_names()) {
    for (double value : {1e12, -1e12, 1e300, -1e300, inf, -inf, nan}) {
      PresetAdjustments adjustments;
      for (const char* key : {"adj", "adj1", "adj2", "adj3", "adj4", "adj5", "vf"}) adjustments[key] = value;
      for (double aspect : {1e-300, 1e-9, 1.0, 1e9, 1e300, 0.0, nan}) {
        // Control points are checked along with end points, since a curve can end in a finite
        // place and still have an infinite handle.
        for (double n : numbers(preset(name, adjustments, aspect))) {
          ASSERT_TRUE(std::isfinite(n)) << name << " value " << value << " aspect " << aspect;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qo::drawingml
