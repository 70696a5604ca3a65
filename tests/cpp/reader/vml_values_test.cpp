// The VML style, number, length and colour readers and the shape helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "package/reader/drawing/vml/vml_values.h"

namespace {

using namespace qo::reader;

TEST(VmlValues, StyleDeclarations) {
  // Names are trimmed and lower-cased, and a later value replaces an earlier one, so WIDTH with
  // 10pt ends as width with 20pt. The __proto__ name, the part without a colon and the one with an
  // empty name are dropped, which leaves two entries.
  const VmlStyle style = parse_vml_style(
      "__proto__:1; WIDTH : 10pt ;width:20pt;nocolon;:empty;height:5");
  ASSERT_EQ(style.size(), 2u);
  EXPECT_EQ(style.entries()[0].first, "width");
  EXPECT_EQ(style.entries()[0].second, "20pt");
  EXPECT_EQ(*style.find("height"), "5");
  EXPECT_TRUE(parse_vml_style(std::nullopt).empty());

  std::string many;
  // The loop gives 512 different names, a0 to a511, which fill the style, so the declaration after
  // them is the first one dropped.
  for (int i = 0; i < 512; ++i) {
    many += 'a';
    many += std::to_string(i);
    many += ":1;";
  }
  many += "last:1";
  const VmlStyle bounded = parse_vml_style(many);
  EXPECT_EQ(bounded.size(), 512u);
  EXPECT_EQ(bounded.find("last"), nullptr);
  EXPECT_EQ(parse_vml_style(std::string(129, 'n') + ":1").size(), 0u);

  // Style texts are read up to 65536 bytes: a declaration beyond them is not seen, and one cut
  // by the limit keeps only its first bytes.
  const std::string padding = "x:" + std::string(65536 - 10, 'p') + ";";
  // The padding takes 2 + 65526 + 1 = 65529 bytes, which leaves 7 for the rest: exactly width:1.
  const VmlStyle cut = parse_vml_style(padding + "width:12pt;height:1");
  EXPECT_EQ(*cut.find("width"), "1");
  EXPECT_EQ(cut.find("height"), nullptr);
}

TEST(VmlValues, CssNumbers) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  // The longest leading number counts and the rest is ignored, so 1e falls back to 1 and -2e2x is
  // -200. A value too large for a double gives nothing.
  const std::vector<Case> cases{{"12px", 12}, {".5", 0.5},        {"5.", 5},
                                {"1e", 1},    {"-2e2x", -200},    {" 3 ", 3},
                                {"abc", {}},  {".", {}},          {"1e999", {}},
                                // Too small a value is zero; blanks are Unicode white space.
                                {"1e-400", 0},  {"\xC2\xA0 7px", 7}};
  for (const Case& c : cases) EXPECT_EQ(parse_css_number(c.text), c.value) << c.text;
}

TEST(VmlValues, CssLengths) {
  struct Case {
    std::string text;
    bool points;
    std::optional<double> pixels;
  };
  // The flag decides what a bare number means: 12 is 12pt = 16px with it and 12px without it. With
  // it 1pc is refused, though it is otherwise 16px. Unlike plain numbers, lengths here allow no
  // exponent, plus sign, capital unit or blank before the unit.
  const std::vector<Case> cases{
      {"1in", false, 96},      {"1pt", false, 96.0 / 72.0}, {"1 pt", false, {}},
      {"1PT", false, {}},      {"1e2px", false, {}},        {"+1px", false, {}},
      {"12", true, 16},        {"1pc", true, {}},           {"12", false, 12},
      {"1pc", false, 16},      {"2.54cm", false, 96},       {"", false, {}},
      {"1ex", false, {}},      {"1pxx", false, {}},         {"2e12px", false, {}}};
  for (const Case& c : cases) {
    const auto value = parse_css_length_px(c.text, c.points);
    ASSERT_EQ(value.has_value(), c.pixels.has_value()) << c.text;
    if (value) {
      EXPECT_NEAR(*value, *c.pixels, 1e-9) << c.text;
    }
  }
}

TEST(VmlValues, Colours) {
  struct Case {
    std::optional<std::string> text;
    std::string color;
  };
  // Six digits read with or without a hash sign, three only with one. Names come out in lower
  // case, hex digits keep theirs, and a missing or unknown colour becomes #C0C0C0.
  const std::vector<Case> cases{{" #aBc123 ", "#aBc123"}, {"abc123", "#abc123"},
                                {"abc", "#C0C0C0"},       {"#FFF", "#FFF"},
                                {"Red", "red"},           {"silver", "silver"},
                                {"orange", "#C0C0C0"},    {"#00ff00 [3]", "#C0C0C0"},
                                {std::nullopt, "#C0C0C0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(normalize_vml_color(c.text ? std::optional<std::string_view>(*c.text) : std::nullopt),
              c.color);
  }
}

qo::xml::XmlElement element(std::string name, std::vector<qo::xml::XmlAttribute> attributes = {}) {
  qo::xml::XmlElement made(std::move(name));
  made.attributes = std::move(attributes);
  return made;
}

void vml_values_add_child(qo::xml::XmlElement& parent, qo::xml::XmlElement child) {
  parent.children.push_back(qo::xml::XmlNode{std::move(child)});
}

TEST(VmlValues, ShapeCollectionOrderAndBounds) {
  qo::xml::XmlElement outer = element("v:shape", {{"id", "outer"}});
  vml_values_add_child(outer, element("v:shape", {{"id", "inner"}}));
  qo::xml::XmlElement root = element("w:hdr");
  vml_values_add_child(root, std::move(outer));
  vml_values_add_child(root, element("x:shape"));
  std::vector<const qo::xml::XmlElement*> shapes;
  collect_vml_shapes(root, 0, shapes);
  // The outer shape comes before the one nested in it, and x:shape is left out.
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->attributes[0].value, "outer");
  EXPECT_EQ(shapes[1]->attributes[0].value, "inner");

  qo::xml::XmlElement wide = element("w:hdr");
  // One shape more than the 10000 that a collection takes.
  for (int i = 0; i < 10001; ++i) vml_values_add_child(wide, element("v:shape"));
  shapes.clear();
  collect_vml_shapes(wide, 0, shapes);
  EXPECT_EQ(shapes.size(), 10000u);

  qo::xml::XmlElement deep = element("v:shape");
  // Wrapping 257 times gives 258 nested shapes at depths 0 to 257. The innermost lies beyond the
  // depth limit, so 257 are collected.
  for (int i = 0; i < 257; ++i) {
    qo::xml::XmlElement parent = element("v:shape");
    vml_values_add_child(parent, std::move(deep));
    deep = std::move(parent);
  }
  shapes.clear();
  collect_vml_shapes(deep, 0, shapes);
  EXPECT_EQ(shapes.size(), 257u);
}

TEST(VmlValues, WatermarkShapes) {
  struct Case {
    qo::xml::XmlElement shape;
    std::string id;
    bool watermark;
  };
  auto with_images = [](std::vector<qo::xml::XmlElement> images) {
    qo::xml::XmlElement shape = element("v:shape");
    for (auto& image : images) vml_values_add_child(shape, std::move(image));
    return shape;
  };
  // The id is handed in on its own and need not stand on the shape. Gain also counts under a
  // prefix, but only the first imagedata is looked at, so a marked second one does not make a
  // watermark.
  const std::vector<Case> cases{
      {element("v:shape"), "powerpluswatermarkobject", true},
      {element("v:shape"), "WaterMark", false},
      {element("v:shape", {{"type", "#_x0000_t136"}}), "", true},
      {with_images({element("v:imagedata", {{"blacklevel", "1"}})}), "", true},
      {with_images({element("v:imagedata", {{"o:gain", "1"}})}), "", true},
      {with_images({element("v:imagedata"), element("v:imagedata", {{"gain", "1"}})}), "", false},
      {element("v:shape"), "", false}};
  for (const Case& c : cases) EXPECT_EQ(is_watermark_shape(c.shape, c.id), c.watermark) << c.id;
}

}  // namespace
