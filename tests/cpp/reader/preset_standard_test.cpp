// The presets typed in from the standard's formulas, checked against a generic evaluation of
// the standard's own definitions: its guides computed with the same operators and its first
// path drawn with the same arc. Reads the definitions file in place; skipped when it is absent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "model/drawing/preset_geometry.h"
#include "model/drawing/presets/preset_path_builder.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::drawingml {
namespace {

using presets::PresetPathBuilder;
namespace guide = presets::guide;

// Beside the checkout, or beside the folder of its worktree.
std::filesystem::path definitions_path() {
  // The nearer folder is tried first, so it wins when both hold a copy.
  const std::filesystem::path source(QO_SOURCE_DIR);
  for (const auto& base : {source / "..", source / ".." / ".."}) {
    const auto path = base / "shared" / "standards" / "presetShapeDefinitions.xml";
    if (std::filesystem::exists(path)) return path;
  }
  // An empty path stands for absence, which the test turns into a skip rather than a failure.
  return {};
}

// Returns the first child element whose name without its prefix matches, or null when there is
// none. Callers rely on the null to treat avLst and gdLst as optional. The pointer borrows from
// the parsed tree, which must outlive it.
const xml::XmlElement* child(const xml::XmlElement& parent, std::string_view local) {
  for (const xml::XmlNode& node : parent.children) {
    if (const auto* e = node.as_element(); e && xml::local_name(e->name) == local) return e;
  }
  return nullptr;
}

// Drops text nodes such as the whitespace between tags, so a caller can take points by position:
// index 0 is the first pt element however the file is indented.
std::vector<const xml::XmlElement*> elements(const xml::XmlElement& parent) {
  std::vector<const xml::XmlElement*> out;
  for (const xml::XmlNode& node : parent.children) {
    if (const auto* e = node.as_element()) out.push_back(e);
  }
  return out;
}

// The standard's guides for one box, with the built-in names and the definition's own guides.
class GuideEvaluator {
 public:
  // Seeds the built-in names before a guide is defined. Angles count 60000 units to the degree, so
  // cd4 at 5400000 is 90 degrees and 3cd4 at 16200000 is 270.
  GuideEvaluator(double w, double h) {
    const double ss = std::min(w, h);
    values_ = {{"w", w}, {"h", h}, {"ss", ss}, {"ls", std::max(w, h)}, {"l", 0}, {"t", 0}, {"r", w}, {"b", h},
               {"hc", w / 2}, {"vc", h / 2}, {"cd2", 10800000}, {"cd4", 5400000}, {"cd8", 2700000},
               {"3cd4", 16200000}, {"3cd8", 8100000}, {"5cd8", 13500000}, {"7cd8", 18900000}};
    // Fills in the fractions of width, height and shorter side for one set of divisors; with w =
    // 3, wd6 is 0.5. A name that no formula mentions has no effect.
    for (int d : {2, 3, 4, 5, 6, 8, 10, 12, 16, 32}) {
      values_["wd" + std::to_string(d)] = w / d;
      values_["hd" + std::to_string(d)] = h / d;
      values_["ssd" + std::to_string(d)] = ss / d;
    }
  }

  // Resolves a name or a literal number. The table has to come first because names such as 3cd4
  // begin with a digit, and strtod alone would read that one as 3. A name that is not defined yet
  // falls through to strtod and becomes 0 without a failure, so definitions must arrive in
  // dependency order.
  double operand(std::string_view text) const {
    const auto it = values_.find(std::string(text));
    if (it != values_.end()) return it->second;
    return std::strtod(std::string(text).c_str(), nullptr);
  }

  void define(const std::string& name, const std::string& formula) {
    std::istringstream in(formula);
    std::string op, a, b, c;
    in >> op >> a >> b >> c;
    // Operators with one or two operands leave the later strings empty. Those become 0 here, and
    // the branches for such operators do not read them.
    const double x = operand(a), y = b.empty() ? 0 : operand(b), z = c.empty() ? 0 : operand(c);
    double v = 0;
    // This is also how an overridden adjust value enters the table, since evaluate_definition
    // writes it as a val formula.
    if (op == "val") v = x;
    else if (op == "*/") v = guide::muldiv(x, y, z);
    else if (op == "+-") v = guide::addsub(x, y, z);
    else if (op == "+/") v = guide::adddiv(x, y, z);
    else if (op == "?:") v = guide::ifelse(x, y, z);
    else if (op == "abs") v = std::fabs(x);
    else if (op == "sqrt") v = guide::root(x);
    else if (op == "mod") v = guide::mod(x, y, z);
    else if (op == "pin") v = guide::pin(x, y, z);
    else if (op == "max") v = std::max(x, y);
    else if (op == "min") v = std::min(x, y);
    else if (op == "sin") v = guide::sin(x, y);
    else if (op == "cos") v = guide::cos(x, y);
    else if (op == "tan") v = guide::tan(x, y);
    else if (op == "at2") v = guide::at2(x, y);
    else if (op == "cat2") v = guide::cat2(x, y, z);
    else if (op == "sat2") v = guide::sat2(x, y, z);
    else ADD_FAILURE() << "unknown operator " << op;
    // Stored even after an unknown operator, as 0: the failure is recorded and the evaluation goes
    // on.
    values_[name] = v;
  }

 private:
  // Built-in names, adjust values and guides share one namespace, so a later definition replaces
  // an earlier value of the same name.
  std::map<std::string, double> values_;
};

// Guides (adjust values overridden in the standard's units) and the first path.
GeometryPath evaluate_definition(const xml::XmlElement& shape, double w, double h,
                                 const std::map<std::string, double>& raw_adjustments) {
  // Adjust values are defined first because guides refer to them, and the path comes last because
  // its coordinates may name either.
  GuideEvaluator guides(w, h);
  if (const auto* av = child(shape, "avLst")) {
    for (const auto* gd : elements(*av)) {
      const std::string name(*gd->attr(std::nullopt, "name"));
      const auto it = raw_adjustments.find(name);
      // An override replaces the default formula but takes the same route through define: 10000
      // becomes "val 10000.000000". The six decimals of std::to_string keep the whole numbers used
      // in this test exact. An override whose name is not in avLst is not applied.
      guides.define(name, it != raw_adjustments.end() ? "val " + std::to_string(it->second)
                                                      : std::string(*gd->attr(std::nullopt, "fmla")));
    }
  }
  if (const auto* gd_list = child(shape, "gdLst")) {
    for (const auto* gd : elements(*gd_list)) {
      guides.define(std::string(*gd->attr(std::nullopt, "name")), std::string(*gd->attr(std::nullopt, "fmla")));
    }
  }
  // Both lookups are dereferenced directly, so a definition needs a pathLst with at least one
  // path.
  const xml::XmlElement& path = *child(*child(shape, "pathLst"), "path");
  const auto path_w = path.attr(std::nullopt, "w"), path_h = path.attr(std::nullopt, "h");
  // A path that states its own w or h measures its points in that extent; each one missing falls
  // back to the size of the shape.
  PresetPathBuilder builder(path_w ? guides.operand(*path_w) : w, path_h ? guides.operand(*path_h) : h);
  auto point = [&](const xml::XmlElement& pt) {
    return std::pair{guides.operand(*pt.attr(std::nullopt, "x")), guides.operand(*pt.attr(std::nullopt, "y"))};
  };
  // Points are taken by position, control points before the end point, as the builder calls expect
  // them.
  for (const auto* command : elements(path)) {
    const std::string_view kind = xml::local_name(command->name);
    const auto pts = elements(*command);
    if (kind == "moveTo") {
      const auto [x, y] = point(*pts[0]);
      builder.move_to(x, y);
    } else if (kind == "lnTo") {
      const auto [x, y] = point(*pts[0]);
      builder.line_to(x, y);
    } else if (kind == "quadBezTo") {
      const auto [cx, cy] = point(*pts[0]);
      const auto [x, y] = point(*pts[1]);
      builder.quad_to(cx, cy, x, y);
    } else if (kind == "cubicBezTo") {
      const auto [c1x, c1y] = point(*pts[0]);
      const auto [c2x, c2y] = point(*pts[1]);
      const auto [x, y] = point(*pts[2]);
      builder.cubic_to(c1x, c1y, c2x, c2y, x, y);
    } else if (kind == "arcTo") {
      auto value = [&](std::string_view key) { return guides.operand(*command->attr(std::nullopt, key)); };
      // An arc passes no start point, so it depends on the commands already in the builder. The
      // builder is moved in and the returned one assigned back; the value lambda reads only guides
      // and attributes, so the move cannot disturb the other arguments. A swing of 5400000 becomes
      // about 1.5708 radians.
      builder = presets::append_arc_to(std::move(builder), value("wR"), value("hR"), guide::to_radians(value("stAng")),
                                       guide::to_radians(value("swAng")));
    } else if (kind == "close") {
      builder.close();
    }
  }
  // A member of a local is not moved implicitly on return, so without std::move the command list
  // would be copied.
  return std::move(builder.commands);
}

// Flattens a path to its coordinates in command order. Close contributes nothing, and two lines
// yield as many numbers as one quadratic curve, so command kinds have to be compared before these
// lists mean anything.
std::vector<double> path_numbers(const GeometryPath& path) {
  std::vector<double> out;
  for (const GeometryPathCommand& command : path) {
    std::visit(
        [&](const auto& c) {
          using C = std::decay_t<decltype(c)>;
          // The branches must be if constexpr because the alternatives have different fields, and
          // a plain if would not compile for all of them.
          if constexpr (std::is_same_v<C, geometry_path::Move> || std::is_same_v<C, geometry_path::Line>) {
            out.insert(out.end(), {c.x, c.y});
          }
          if constexpr (std::is_same_v<C, geometry_path::Quad>) out.insert(out.end(), {c.cpx, c.cpy, c.x, c.y});
          if constexpr (std::is_same_v<C, geometry_path::Cubic>) {
            out.insert(out.end(), {c.cp1x, c.cp1y, c.cp2x, c.cp2y, c.x, c.y});
          }
        },
        command);
  }
  return out;
}

struct TypedShape {
  const char* name;
  // Chooses the box the definition is evaluated on: 100000 units for each box unit when true, 1
  // when false. The choice matters to formulas that mix lengths with plain constants, as constants
  // do not grow with the box.
  bool guide_units;
  std::vector<std::map<std::string, double>> adjust_sets;  // in the standard's units
};

TEST(PresetStandardShapes, MatchAGenericEvaluationOfTheStandard) {
  if (definitions_path().empty()) GTEST_SKIP() << "no preset definitions beside the clone";
  std::ifstream file(definitions_path(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  xml::XmlLimits limits;
  xml::XmlBudget budget(limits);
  auto parsed = xml::parse_xml_tree(text, "presetShapeDefinitions.xml", budget);
  ASSERT_TRUE(parsed) << parsed.error().message();
  const xml::XmlElement* root = nullptr;
  // The parse yields a list of top-level nodes, of which the root element need not be the first.
  for (const xml::XmlNode& node : *parsed) {
    if (node.as_element()) root = node.as_element();
  }
  ASSERT_NE(root, nullptr);

  // An empty map among the adjust sets keeps the defaults of the definition.
  const TypedShape shapes[] = {
      {"noSmoking", false, {{}, {{"adj", 10000}}, {{"adj", 30000}}}},
      {"ribbon", false, {{}, {{"adj1", 10000}, {"adj2", 40000}}, {{"adj1", 30000}, {"adj2", 70000}}}},
      {"ellipseRibbon",
       false,
       {{}, {{"adj1", 40000}, {"adj2", 60000}, {"adj3", 20000}}, {{"adj1", 80000}, {"adj2", 30000}, {"adj3", 75000}}}},
      {"bentArrow",
       false,
       {{},
        {{"adj1", 20000}, {"adj2", 30000}, {"adj3", 20000}, {"adj4", 30000}},
        {{"adj1", 40000}, {"adj2", 40000}, {"adj3", 40000}, {"adj4", 50000}}}},
      {"mathMultiply", false, {{}, {{"adj1", 10000}}, {{"adj1", 40000}}}},
      {"wedgeEllipseCallout", false, {{}, {{"adj1", 30000}, {"adj2", -40000}}, {{"adj1", -70000}, {"adj2", -20000}}}},
      {"wedgeRoundRectCallout",
       false,
       {{}, {{"adj1", 30000}, {"adj2", -40000}, {"adj3", 10000}}, {{"adj1", -70000}, {"adj2", 20000}, {"adj3", 40000}}}},
      {"swooshArrow", true, {{}, {{"adj1", 40000}, {"adj2", 30000}}, {{"adj1", 10000}, {"adj2", 5000}}}},
      {"circularArrow",
       true,
       {{},
        {{"adj1", 10000}, {"adj2", 2000000}, {"adj3", 18000000}, {"adj4", 9000000}, {"adj5", 15000}},
        {{"adj1", 20000}, {"adj2", 500000}, {"adj3", 5000000}, {"adj4", 15000000}, {"adj5", 20000}}}},
      {"wedgeRectCallout", true, {{}, {{"adj1", 30000}, {"adj2", -40000}}, {{"adj1", -70000}, {"adj2", 20000}}}},
      {"cloudCallout", false, {{}}},
  };
  for (const TypedShape& shape : shapes) {
    // The definitions are elements named after their shapes, so the shape name serves as the
    // lookup key.
    const xml::XmlElement* definition = child(*root, shape.name);
    ASSERT_NE(definition, nullptr) << shape.name;
    for (const auto& raw : shape.adjust_sets) {
      PresetAdjustments adjustments;
      // The typed shapes take every adjust value divided by 100000, angles included: 10000 becomes
      // 0.1, and the 2000000 of circularArrow becomes 20.
      for (const auto& [key, value] : raw) adjustments[key] = value / 100000;
      // A ratio below, at and above 1 makes each side in turn the shorter one, which ss and its
      // fractions depend on.
      for (double aspect : {0.5, 1.0, 3.0}) {
        const presets::BoxScale box = presets::capped_box_scale(aspect);
        const double unit = shape.guide_units ? 100000 : 1;
        GeometryPath expected = evaluate_definition(*definition, box.w * unit, box.h * unit, raw);
        GeometryPath typed = *build_preset_geometry(shape.name, adjustments, aspect);
        // The typed callout continues after the cloud, while evaluate_definition draws only the
        // first path. The tail is cut off so that the kinds and numbers of the cloud can be
        // compared.
        if (std::string_view(shape.name) == "cloudCallout") typed.resize(expected.size());  // the cloud alone
        const std::string what = std::string(shape.name) + " aspect " + std::to_string(aspect);
        // The order of the checks matters: equal sizes make the index loop valid, and equal kinds
        // make both number lists equally long.
        ASSERT_EQ(typed.size(), expected.size()) << what;
        for (std::size_t i = 0; i < typed.size(); ++i) ASSERT_EQ(typed[i].index(), expected[i].index()) << what << " " << i;
        const auto a = path_numbers(typed), b = path_numbers(expected);
        // The tolerance is absolute and leaves room for rounding where the two sides calculate in
        // a different order or scale.
        for (std::size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-9) << what << " number " << i;
      }
    }
  }
}

// Needs no definitions file, so these shapes are still checked when the comparison above is
// skipped.
TEST(PresetStandardShapes, OutlineShapes) {
  auto count = [](std::string_view name, std::size_t index) {
    const GeometryPath path = *build_preset_geometry(name, {}, 1.0);
    // Counts commands by their position among the variant's alternatives, so reordering those
    // alternatives would change what the expected counts mean.
    return std::count_if(path.begin(), path.end(), [&](const GeometryPathCommand& c) { return c.index() == index; });
  };
  const GeometryPath ellipse_ribbon = *build_preset_geometry("ellipseRibbon", {}, 1.0);
  EXPECT_EQ(ellipse_ribbon.size(), 15u);
  EXPECT_EQ(count("ellipseRibbon", 2), 6);  // quadratic curves
  EXPECT_EQ(count("mathMultiply", 1), 11);  // a move and eleven lines: twelve points
  EXPECT_EQ(count("wedgeRectCallout", 1), 15);
  const GeometryPath wedge = *build_preset_geometry("wedgeEllipseCallout", {}, 1.0);
  EXPECT_TRUE(std::holds_alternative<geometry_path::Move>(wedge[0]));
  EXPECT_TRUE(std::holds_alternative<geometry_path::Line>(wedge[1]));
  // An arc reaches the path as cubic curves, which is why a Cubic follows the line.
  EXPECT_TRUE(std::holds_alternative<geometry_path::Cubic>(wedge[2]));
  EXPECT_TRUE(std::holds_alternative<geometry_path::Close>(wedge.back()));
  EXPECT_EQ(count("bentArrow", 1), 8);  // two arcs and ten other commands
  EXPECT_EQ(count("noSmoking", 0), 3);
}

}  // namespace
}  // namespace qo::drawingml
