// Guide evaluation and custom outlines: formulas, pass order, path scaling, arcs and limits.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "model/json/drawing/geometry_path_json.h"
#include "package/reader/drawing/geometry/custom_geometry.h"
#include "package/reader/drawing/geometry/guide_program.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// The prefix followed by the number, built by appending (GCC 12 warns about the copies of
// text + std::to_string(...) in release builds).
std::string numbered(std::string prefix, int number) {
  prefix += std::to_string(number);
  return prefix;
}

std::string gd(const std::string& name, const std::string& formula) {
  return "<a:gd name=\"" + name + "\" fmla=\"" + formula + "\"/>";
}

// Evaluates one gdLst against the built-in table of a 100 × 50 box.
GuideTable evaluate(const std::string& guides) {
  Fragment geometry("<a:custGeom><a:gdLst>" + guides + "</a:gdLst></a:custGeom>");
  GuideTable table = build_guide_table(100, 50);
  evaluate_guide_list(geometry.children(), "gdLst", table);
  return table;
}

std::optional<double> value_of(const GuideTable& table, const std::string& name) {
  const auto found = table.find(name);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

TEST(GuideEvaluation, FormulasOrderAndFailures) {
  const struct {
    std::string guides;
    std::string name;
    std::optional<double> expected;
  } cases[] = {
      // A guide waits for a later pass when it reads one defined before it.
      {gd("g1", "val 5") + gd("g2", "*/ g1 2 1"), "g2", 10},
      {gd("g2", "*/ g1 2 1") + gd("g1", "val 5"), "g2", 10},
      // Both resolve in the first pass, the earlier one last, so its value stays.
      {gd("g", "val 1") + gd("g", "val 2"), "g", 1},
      {gd("g", "val"), "g", 0},
      {gd("g", "  +-\t 7  3 1 "), "g", 9},
      {gd("g", "*/ 1 2 0"), "g", std::nullopt},
      {gd("g", "sqrt -4"), "g", std::nullopt},
      {gd("g", "sqrt 16"), "g", 4},
      {gd("g", "pin 10 5 20"), "g", 10},
      {gd("g", "pin 10 50 20"), "g", 20},
      {gd("g", "pin 30 5 20"), "g", 20},
      {gd("g", "at2 0 1"), "g", 5400000},
      {gd("g", "?: 0 1 2"), "g", 2},
      {gd("g", "?: hc 1 2"), "g", 1},
      {gd("g", "mod 3 4 0"), "g", 5},
      {gd("g", "+/ wd2 hd2 5"), "g", 15},
      // Operands beyond the third still have to resolve.
      {gd("g", "val 1 2 3 nowhere"), "g", std::nullopt},
      {gd("g", "VAL 1"), "g", std::nullopt},
      {"<a:gd name=\"g\"/>", "g", std::nullopt},
      {"<a:gd fmla=\"val 3\"/>", "", std::nullopt},
      // Results beyond 1e9 fail; such a literal is read as a name.
      {gd("g", "*/ 1000000000 10 1"), "g", std::nullopt},
      {gd("g", "val 2000000000"), "g", std::nullopt},
      {gd("2000000000", "val 4") + gd("g", "val 2000000000"), "g", 4},
      // A cycle never resolves.
      {gd("p", "val q") + gd("q", "val p"), "p", std::nullopt},
      // A guide replacing a built-in is seen at once by the guides tried after it.
      {gd("a", "val w") + gd("w", "val 7"), "a", 7},
      {gd("w", "val 7") + gd("a", "val w"), "a", 100},
      // Names are exact; elements are matched by local name.
      {"<x:gd xmlns:x=\"urn:x\" name=\"g\" fmla=\"val 3\"/>", "g", 3},
      {gd("g", "val W"), "g", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(value_of(evaluate(c.guides), c.name), c.expected) << c.guides;
  EXPECT_NEAR(*value_of(evaluate(gd("g", "cos 100 5400000")), "g"), 6.123233995736766e-15, 1e-25);
}

TEST(GuideEvaluation, OnlyTheFirstListAndItsFirst512Guides) {
  std::string guides;
  for (int i = 0; i < 513; ++i) guides += gd(numbered("g", i), numbered("val ", i));
  Fragment geometry("<a:custGeom><a:gdLst>" + guides + "</a:gdLst><a:gdLst>" + gd("later", "val 1") +
                    "</a:gdLst></a:custGeom>");
  GuideTable table;
  evaluate_guide_list(geometry.children(), "gdLst", table);
  EXPECT_EQ(value_of(table, "g511"), 511);
  EXPECT_EQ(value_of(table, "g512"), std::nullopt);
  EXPECT_EQ(value_of(table, "later"), std::nullopt);
  EXPECT_EQ(table.size(), 512u);
}

// The plain rule: up to N passes, each trying every pending guide from the last to the first.
GuideTable evaluate_by_passes(const std::vector<std::pair<std::string, std::string>>& guides, GuideTable table) {
  std::vector<bool> pending(guides.size(), true);
  for (std::size_t pass = 0; pass < guides.size(); ++pass) {
    for (std::size_t i = guides.size(); i-- > 0;) {
      if (!pending[i]) continue;
      std::istringstream pieces(guides[i].second);
      std::string op;
      pieces >> op;
      std::vector<double> operands;
      bool resolved = true;
      for (std::string piece; pieces >> piece;) {
        const auto value = resolve_guide_value(piece, table);
        if (!value) resolved = false;
        operands.push_back(value.value_or(0));
      }
      const GuideOperator ops[] = {GuideOperator::AddSub, GuideOperator::MulDiv, GuideOperator::Val,
                                   GuideOperator::IfElse};
      const char* names[] = {"+-", "*/", "val", "?:"};
      std::optional<double> result;
      for (int k = 0; k < 4; ++k)
        if (resolved && op == names[k]) result = apply_guide_operator(ops[k], operands);
      if (!result) continue;
      table.insert_or_assign(guides[i].first, *result);
      pending[i] = false;
    }
  }
  return table;
}

TEST(GuideEvaluation, SameValuesAsRetryingEveryGuideOnEveryPass) {
  std::mt19937 random(12345);
  const char* names[] = {"a", "b", "c", "d", "e", "f", "w", "hc"};
  const char* ops[] = {"+-", "*/", "val", "?:"};
  for (int round = 0; round < 400; ++round) {
    std::vector<std::pair<std::string, std::string>> guides;
    std::string xml;
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      std::string formula = ops[random() % 4];
      for (int k = 0; k < 3; ++k)
        formula += random() % 3 == 0 ? numbered(" ", static_cast<int>(random() % 7) - 2)
                                     : std::string(" ") + names[random() % 8];
      guides.emplace_back(names[random() % 8], formula);
      xml += gd(guides.back().first, formula);
    }
    const GuideTable expected = evaluate_by_passes(guides, build_guide_table(100, 50));
    ASSERT_EQ(evaluate(xml), expected) << xml;
  }
}

std::string path_json(const std::string& inner) {
  Fragment geometry("<a:custGeom>" + inner + "</a:custGeom>");
  const auto path = read_custom_geometry(geometry.root());
  return path ? json::write_text(*path, drawingml::kGeometryPathJson) : "none";
}

std::string path(const std::string& attributes, const std::string& commands) {
  return "<a:pathLst><a:path " + attributes + ">" + commands + "</a:path></a:pathLst>";
}

std::string pt_command(const std::string& name, double x, double y) {
  return "<a:" + name + "><a:pt x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/></a:" + name +
         ">";
}

TEST(CustomGeometry, PathsScaledToTheirBoxes) {
  const struct {
    std::string inner;
    std::string expected;
  } cases[] = {
      {path("w=\"21600\" h=\"21600\"", pt_command("moveTo", 21600, 10800)), R"([{"type":"move","x":1.0,"y":0.5}])"},
      // Without a size the largest coordinates are the box.
      {path("", pt_command("moveTo", 50, 25) + pt_command("lnTo", 200, 100) + "<a:close/>"),
       R"([{"type":"move","x":0.25,"y":0.25},{"type":"line","x":1.0,"y":1.0},{"type":"close"}])"},
      {path("", pt_command("moveTo", -4, -2)), R"([{"type":"move","x":-4.0,"y":-2.0}])"},
      {path("w=\"1\" h=\"1\"", pt_command("moveTo", 50000, -50000)), R"([{"type":"move","x":10000.0,"y":-10000.0}])"},
      // A size given by a guide name; a size of 0 counts as none.
      {"<a:gdLst>" + gd("side", "val 400") + "</a:gdLst>" + path("w=\"side\" h=\"0\"", pt_command("moveTo", 100, 10)),
       R"([{"type":"move","x":0.25,"y":1.0}])"},
      // Points naming guides; one naming an unresolved guide is dropped.
      {"<a:gdLst>" + gd("x1", "*/ w 1 4") + gd("bad", "*/ 1 2 0") + "</a:gdLst>" +
           path("w=\"200\" h=\"100\"",
                "<a:moveTo><a:pt x=\"x1\" y=\"vc\"/></a:moveTo><a:lnTo><a:pt x=\"bad\" y=\"0\"/></a:lnTo>"),
       R"([{"type":"move","x":0.25,"y":0.5}])"},
      // The path's size replaces a guide named w, but not one computed from it.
      {"<a:gdLst>" + gd("half", "*/ w 1 2") + gd("w", "val 5") + "</a:gdLst>" +
           path("w=\"80\" h=\"80\"", "<a:moveTo><a:pt x=\"w\" y=\"half\"/></a:moveTo>"),
       R"([{"type":"move","x":1.0,"y":0.03125}])"},
      // Only the first pt of a move counts; quads use their first two points.
      {path("w=\"10\" h=\"10\"", "<a:moveTo><a:pt x=\"x\" y=\"1\"/><a:pt x=\"5\" y=\"5\"/></a:moveTo>"), "none"},
      {path("w=\"10\" h=\"10\"", "<a:quadBezTo><a:pt x=\"1\" y=\"1\"/></a:quadBezTo>"), "none"},
      {path("w=\"10\" h=\"10\"",
            "<a:quadBezTo><a:pt x=\"1\" y=\"2\"/><a:pt x=\"3\" y=\"4\"/><a:pt x=\"9\" y=\"9\"/></a:quadBezTo>"
            "<a:cubicBezTo><a:pt x=\"1\" y=\"1\"/><a:pt x=\"2\" y=\"2\"/></a:cubicBezTo>"),
       R"([{"type":"quad","cpx":0.1,"cpy":0.2,"x":0.3,"y":0.4}])"},
      // Arcs need a current point; a zero sweep adds nothing.
      {path("w=\"10\" h=\"10\"", "<a:arcTo wR=\"5\" hR=\"5\" stAng=\"0\" swAng=\"cd4\"/>" + pt_command("moveTo", 1, 1) +
                                     "<a:arcTo wR=\"5\" hR=\"5\" stAng=\"0\" swAng=\"0\"/>"),
       R"([{"type":"move","x":0.1,"y":0.1}])"},
      {path("w=\"10\" h=\"10\"", pt_command("moveTo", 1, 1) + "<a:arcTo wR=\"5\" hR=\"5\" stAng=\"0\"/>"),
       R"([{"type":"move","x":0.1,"y":0.1}])"},
      // Several paths follow one another, each on its own box; foreign prefixes match by local name.
      {"<x:pathLst xmlns:x=\"urn:x\"><x:path w=\"2\" h=\"2\"><x:moveTo><x:pt x=\"1\" y=\"1\"/></x:moveTo></x:path>"
       "<x:path w=\"4\" h=\"4\"><x:lnTo><x:pt x=\"1\" y=\"1\"/></x:lnTo></x:path></x:pathLst>",
       R"([{"type":"move","x":0.5,"y":0.5},{"type":"line","x":0.25,"y":0.25}])"},
      {"<a:gdLst>" + gd("g", "val 1") + "</a:gdLst>", "none"},
      {path("", "<a:arcTo wR=\"5\" hR=\"5\" stAng=\"0\" swAng=\"cd4\"/>"), "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(path_json(c.inner), c.expected) << c.inner;
}

std::vector<drawingml::GeometryPathCommand> commands_of(const std::string& inner) {
  Fragment geometry("<a:custGeom>" + inner + "</a:custGeom>");
  return read_custom_geometry(geometry.root()).value_or(drawingml::GeometryPath{});
}

TEST(CustomGeometry, ArcsBecomeQuarterTurnCubics) {
  // From the left end of a circle of radius 50 centred in a 100 box, a quarter turn reaches the top.
  const auto quarter = commands_of(path(
      "w=\"100\" h=\"100\"", pt_command("moveTo", 0, 50) + "<a:arcTo wR=\"hc\" hR=\"50\" stAng=\"cd2\" swAng=\"cd4\"/>"));
  ASSERT_EQ(quarter.size(), 2u);
  const auto& segment = std::get<drawingml::geometry_path::Cubic>(quarter[1]);
  EXPECT_NEAR(segment.x, 0.5, 1e-12);
  EXPECT_NEAR(segment.y, 0.0, 1e-12);
  EXPECT_NEAR(segment.cp1x, 0.0, 1e-12);
  EXPECT_NEAR(segment.cp1y, 0.5 - 0.5 * 0.5522847498307936, 1e-12);
  EXPECT_NEAR(segment.cp2x, 0.5 - 0.5 * 0.5522847498307936, 1e-12);

  const struct {
    std::string sweep;
    std::size_t cubics;
  } sweeps[] = {{"21600000", 4}, {"-21600000", 4}, {"5400001", 2}, {"60000", 1}};
  for (const auto& s : sweeps) {
    const auto commands = commands_of(path("w=\"10\" h=\"10\"", pt_command("moveTo", 10, 5) + "<a:arcTo wR=\"-5\" hR=\"5\" stAng=\"0\" swAng=\"" +
                                                                  s.sweep + "\"/>" + pt_command("lnTo", 0, 0)));
    ASSERT_EQ(commands.size(), s.cubics + 2) << s.sweep;
    // The line after the arc still scales with the path's box.
    EXPECT_EQ(commands.back(), drawingml::GeometryPathCommand(drawingml::geometry_path::Line{0, 0}));
  }
  const auto full = commands_of(path("w=\"10\" h=\"10\"", pt_command("moveTo", 10, 5) +
                                                             "<a:arcTo wR=\"5\" hR=\"5\" stAng=\"0\" swAng=\"21600000\"/>"));
  const auto& last = std::get<drawingml::geometry_path::Cubic>(full.back());
  EXPECT_NEAR(last.x, 1.0, 1e-12);
  EXPECT_NEAR(last.y, 0.5, 1e-12);
}

TEST(CustomGeometry, CommandAndPathLimits) {
  std::string lines;
  for (int i = 0; i < 2100; ++i) lines += pt_command("lnTo", i % 7, 1);
  EXPECT_EQ(commands_of(path("w=\"7\" h=\"1\"", lines)).size(), 2048u);

  // An arc crossing the limit is cut after the segment that reaches it.
  std::string almost;
  for (int i = 0; i < 2046; ++i) almost += pt_command("lnTo", 1, 1);
  const auto cut = commands_of(path("w=\"1\" h=\"1\"", almost + "<a:arcTo wR=\"1\" hR=\"1\" stAng=\"0\" swAng=\"21600000\"/>") +
                               "");
  ASSERT_EQ(cut.size(), 2048u);
  EXPECT_TRUE(std::holds_alternative<drawingml::geometry_path::Cubic>(cut.back()));

  // Paths of later geometries start where the budget left off.
  const std::string first = "<a:path w=\"1\" h=\"1\">" + almost + pt_command("lnTo", 1, 1) + "</a:path>";
  const std::string second = "<a:path w=\"1\" h=\"1\">" + pt_command("moveTo", 0, 0) + pt_command("lnTo", 1, 0) + "</a:path>";
  EXPECT_EQ(commands_of("<a:pathLst>" + first + second + "</a:pathLst>").size(), 2048u);

  // At most 2048 path elements are examined, empty ones included.
  std::string empty_paths;
  for (int i = 0; i < 2048; ++i) empty_paths += "<a:path/>";
  EXPECT_EQ(path_json("<a:pathLst>" + empty_paths + "<a:path>" + pt_command("moveTo", 1, 1) + "</a:path></a:pathLst>"),
            "none");
  EXPECT_EQ(path_json("<a:pathLst>" + empty_paths.substr(9) + "<a:path>" + pt_command("moveTo", 1, 1) +
                      "</a:path></a:pathLst>"),
            R"([{"type":"move","x":1.0,"y":1.0}])");
}

TEST(CustomGeometry, GuidesFollowEachPathsSize) {
  // The same guide gives other values for paths of other sizes, and the first values again when
  // an earlier size comes back.
  const std::string guides = "<a:gdLst>" + gd("q", "+- w 0 4") + "</a:gdLst>";
  const std::string move = "<a:moveTo><a:pt x=\"q\" y=\"0\"/></a:moveTo>";
  const std::string paths = "<a:pathLst><a:path w=\"8\" h=\"1\">" + move + "</a:path><a:path w=\"16\" h=\"1\">" +
                            move + "</a:path><a:path w=\"8\" h=\"1\">" + move + "</a:path></a:pathLst>";
  EXPECT_EQ(path_json(guides + paths),
            R"([{"type":"move","x":0.5,"y":0.0},{"type":"move","x":0.75,"y":0.0},{"type":"move","x":0.5,"y":0.0}])");
  // wd2 keeps the value from the numeric width (1 for a name), while w takes the named size.
  EXPECT_EQ(path_json("<a:gdLst>" + gd("q", "*/ wd2 1 1") + gd("big", "val 40") + "</a:gdLst>" +
                      path("w=\"big\" h=\"1\"", move)),
            R"([{"type":"move","x":0.0125,"y":0.0}])");
}

}  // namespace
}  // namespace qo::reader
