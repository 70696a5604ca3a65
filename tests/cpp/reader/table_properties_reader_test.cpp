// Story-table readers and their style-level twins side by side.
#include "package/reader/properties/table_properties_reader.h"

#include <optional>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "package/reader/properties/paragraph_properties_reader.h"
#include "package/reader/styles/style_table_properties_reader.h"
#include "package/reader/properties/table_property_parts.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// Feeds the same XML to the readers for tables, rows and cells in the document body and to their
// counterparts for styles, and compares the formatting records they return. The two families treat
// defaults, explicit false values and unknown words differently, so the twin tests hold two
// expectations per snippet. An absent record and an empty one are distinct results there. This
// helper turns an absent body record into an empty one, so callers can go straight to a field.
model::TableFormatting story_table(std::string_view xml) {
  Fragment f(xml);
  return read_table_properties(&f.root()).value_or(model::TableFormatting{});
}

TEST(TableLook, HexBitsThenAttributeOverrides) {
  // 0x04A0 is 0x0400 + 0x0080 + 0x0020: three set bits, matching the three flags expected true. A
  // clear bit gives an explicit false. The look is copied out by value because the table it sits
  // in is a temporary that ends with this statement.
  const auto look = *story_table(R"(<w:tblPr><w:tblLook w:val="04A0"/></w:tblPr>)").look;
  EXPECT_EQ(look.first_row, true);
  EXPECT_EQ(look.last_row, false);
  EXPECT_EQ(look.first_column, true);
  EXPECT_EQ(look.last_column, false);
  EXPECT_EQ(look.no_h_band, false);
  EXPECT_EQ(look.no_v_band, true);
  EXPECT_EQ(look.value, "04A0");

  // The 0x prefix is accepted and kept in the stored text. Attributes override the bits:
  // firstRow="0" turns off a flag the bits had set, lastRow="TRUE" turns on one they had cleared,
  // and no_v_band, without an attribute, keeps its bit.
  const auto prefixed = *story_table(R"(<w:tblPr><w:tblLook w:val="0x04A0" w:firstRow="0" w:lastRow="TRUE"/></w:tblPr>)").look;
  EXPECT_EQ(prefixed.value, "0x04A0");
  EXPECT_EQ(prefixed.first_row, false);
  EXPECT_EQ(prefixed.last_row, true);
  EXPECT_EQ(prefixed.no_v_band, true);

  // At most eight hex digits are kept: the ninth character is a digit too, yet it is cut along
  // with the Z.
  EXPECT_EQ(story_table(R"(<w:tblPr><w:tblLook w:val="0000004A0Z"/></w:tblPr>)").look->value, "0000004A");
  EXPECT_EQ(*story_table(R"(<w:tblPr><w:tblLook/></w:tblPr>)").look, model::TableLook{});
  // Text without a hex digit sets no flags, so first_row stays unset, but the attributes are still
  // read and "Off" counts as false.
  const auto no_digits = *story_table(R"(<w:tblPr><w:tblLook w:val="zz" w:noHBand="Off"/></w:tblPr>)").look;
  EXPECT_FALSE(no_digits.first_row);
  EXPECT_EQ(no_digits.no_h_band, false);
}

TEST(ConditionalFormatStyle, TwelvePositionsThenAttributes) {
  struct Case {
    const char* xml;
    model::ConditionalFormatStyle expected;
  };
  model::ConditionalFormatStyle first_row_only{true,  false, false, false, false, false,
                                               false, false, false, false, false, false};
  model::ConditionalFormatStyle last_row_only = first_row_only;
  last_row_only.first_row = false;
  last_row_only.last_row = true;
  // One flag is set and the rest stay unset: without a val there are no positions to read, and an
  // attribute speaks just for its own flag. Its value "x" counts as true.
  model::ConditionalFormatStyle corner;
  corner.se_cell = true;
  const Case cases[] = {
      {R"(<w:cnfStyle w:val="100000000000"/>)", first_row_only},
      {R"(<w:cnfStyle w:val="000000000000" w:lastRow="1"/>)", last_row_only},
      {R"(<w:cnfStyle w:val="000010000000" w:oddVBand="yes" w:firstRow="0" w:lastRow="0" )"
       R"(w:firstColumn="0" w:lastColumn="0" w:evenVBand="0" w:oddHBand="0" w:evenHBand="0" )"
       R"(w:firstRowFirstColumn="0" w:firstRowLastColumn="0" w:lastRowFirstColumn="0" w:lastRowLastColumn="0"/>)",
       [] {
         // All twelve flags are named by attributes in this row, so the attributes alone settle
         // the result. The lambda is called on the spot to build the value inside the initializer.
         model::ConditionalFormatStyle s{false, false, false, false, false, false,
                                         false, false, false, false, false, false};
         s.odd_v_band = true;
         return s;
       }()},
      {R"(<w:cnfStyle w:lastRowLastColumn="x"/>)", corner},
  };
  for (const Case& c : cases) {
    Fragment f(c.xml);
    EXPECT_EQ(read_conditional_format_style(&f.root()), c.expected) << c.xml;
  }
  // Four positions are too few to be read, and with no attributes beside them there is no record
  // at all.
  Fragment short_val(R"(<w:cnfStyle w:val="1000"/>)");
  EXPECT_FALSE(read_conditional_format_style(&short_val.root()));
}

TEST(TableMeasurement, StoryAndStyleRules) {
  struct Case {
    const char* xml;
    std::optional<model::TableMeasurement> story;
    std::optional<model::TableMeasurement> style;
  };
  using M = model::TableMeasurement;
  // The body reader fills gaps: a missing or unknown type becomes "dxa" and a missing or
  // unreadable number becomes 0, so even an empty tblW gives {0, "dxa"}. The style reader needs
  // both a number and a type but takes the type as written, hence "percent" survives there. In
  // both, a prefixed attribute wins over a plain one: w="7" beside w:w="8" gives 8.
  const Case cases[] = {
      {R"(<w:tblW w:w="5000" w:type="pct"/>)", M{5000, "pct"}, M{5000, "pct"}},
      {R"(<w:tblW w:w="50%" w:type="pct"/>)", M{50, "pct"}, M{50, "pct"}},
      {R"(<w:tblW w:w="5000"/>)", M{5000, "dxa"}, std::nullopt},
      {R"(<w:tblW w:w="5000" w:type="percent"/>)", M{5000, "dxa"}, M{5000, "percent"}},
      {R"(<w:tblW/>)", M{0, "dxa"}, std::nullopt},
      {R"(<w:tblW w:w="x" w:type="dxa"/>)", M{0, "dxa"}, std::nullopt},
      {R"(<w:tblW w="7" type="nil"/>)", M{7, "nil"}, M{7, "nil"}},
      {R"(<w:tblW w="7" w:w="8" w:type="auto" type="pct"/>)", M{8, "auto"}, M{8, "auto"}},
      {R"(<w:tblW w:w=" -12" w:type="dxa"/>)", M{-12, "dxa"}, M{-12, "dxa"}},
  };
  for (const Case& c : cases) {
    Fragment f(c.xml);
    EXPECT_EQ(read_table_measurement(&f.root()), c.story) << c.xml;
    EXPECT_EQ(read_style_measurement(&f.root()), c.style) << c.xml;
  }
}

TEST(TableProperties, StoryAndStyleTwins) {
  struct Case {
    const char* xml;
    std::optional<model::TableFormatting> story;
    std::optional<model::TableFormatting> style;
  };
  // Builds an expected record from an empty one, so a row names just the fields it sets and the
  // comparison still requires the others to be unset.
  auto with = [](auto setter) {
    model::TableFormatting f;
    setter(f);
    return f;
  };
  model::ColorValue theme_fill;
  theme_fill.theme_color = "accent1";
  // Copied before the rgb is added, so theme_fill stays theme only. The body reader drops the rgb
  // of a fill that also names a theme color; the style reader keeps both.
  model::ColorValue both_fill = theme_fill;
  both_fill.rgb = "FF0000";
  // The body reader turns justification "start" into "left" and drops an explicit false, while the
  // style reader ignores "start" and records the false. Empty borders give the body no record but
  // the style an empty one. Case matters in both: "FALSE" is not taken as false and reads as true,
  // and "Fixed" is no layout. Band sizes are kept from 1 to 1024, so 0 and 1025 are dropped.
  const Case cases[] = {
      {R"(<w:tblPr><w:jc w:val="start"/></w:tblPr>)",
       with([](auto& f) { f.justification = "left"; }), std::nullopt},
      {R"(<w:tblPr><w:jc w:val="end"/></w:tblPr>)", std::nullopt, std::nullopt},
      {R"(<w:tblPr><w:bidiVisual w:val="false"/></w:tblPr>)", std::nullopt,
       with([](auto& f) { f.bidi = false; })},
      {R"(<w:tblPr><w:bidiVisual w:val="FALSE"/></w:tblPr>)", with([](auto& f) { f.bidi = true; }),
       with([](auto& f) { f.bidi = true; })},
      {R"(<w:tblPr><w:tblBorders/></w:tblPr>)", std::nullopt, model::TableFormatting{}},
      {R"(<w:tblPr><w:tblpPr/></w:tblPr>)", std::nullopt, std::nullopt},
      {R"(<w:tblPr><w:tblOverlap w:val="never"/></w:tblPr>)",
       with([](auto& f) { f.overlap = "never"; }), std::nullopt},
      {R"(<w:tblPr><w:shd w:fill="FF0000" w:themeFill="accent1"/></w:tblPr>)",
       with([&](auto& f) { f.shading = model::ShadingProperties{std::nullopt, theme_fill, std::nullopt}; }),
       with([&](auto& f) { f.shading = model::ShadingProperties{std::nullopt, both_fill, std::nullopt}; })},
      {R"(<w:tblPr><w:shd w:themeFillTint="33"/></w:tblPr>)", std::nullopt, std::nullopt},
      {R"(<w:tblPr><w:tblStyleRowBandSize w:val="0"/><w:tblStyleColBandSize w:val="1025"/></w:tblPr>)",
       std::nullopt, std::nullopt},
      {R"(<w:tblPr><w:tblStyleRowBandSize w:val="1"/><w:tblStyleColBandSize w:val="1024"/></w:tblPr>)",
       with([](auto& f) { f.style_row_band_size = 1; f.style_col_band_size = 1024; }),
       with([](auto& f) { f.style_row_band_size = 1; f.style_col_band_size = 1024; })},
      {R"(<w:tblPr><w:tblLayout w:type="Fixed"/><w:tblStyle w:val=""/></w:tblPr>)", std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    Fragment f(c.xml);
    EXPECT_EQ(read_table_properties(&f.root()), c.story) << c.xml;
    EXPECT_EQ(read_style_table_properties(&f.root()), c.style) << c.xml;
    // A fresh box for each row starts out empty, so an absent result is checked too and no earlier
    // row can satisfy the comparison.
    model::OwnedOptional<model::TableFormatting> box;  // read in place, as a style keeps it
    read_style_table_properties(&f.root(), box);
    EXPECT_EQ(box, c.style) << c.xml;
  }
}

TEST(TableProperties, FloatingPosition) {
  // The anchor "column" is not accepted and an empty tblpYSpec counts as unset, but neither stops
  // the other values from being read. Offsets may be negative.
  const auto f = story_table(R"(<w:tblPr><w:tblpPr w:horzAnchor="column" w:vertAnchor="page" w:tblpX="-200" w:tblpYSpec=""/></w:tblPr>)");
  ASSERT_TRUE(f.floating);
  EXPECT_FALSE(f.floating->horz_anchor);
  EXPECT_EQ(f.floating->vert_anchor, "page");
  EXPECT_EQ(f.floating->tblp_x, -200.0);
  EXPECT_FALSE(f.floating->tblp_y_spec);
}

TEST(RowProperties, StoryAndStyleTwins) {
  struct Case {
    const char* xml;
    std::optional<model::TableRowFormatting> story;
    std::optional<model::TableRowFormatting> style;
  };
  auto with = [](auto setter) {
    model::TableRowFormatting f;
    setter(f);
    return f;
  };
  // Zero is treated per field: a height of 0 is left out by both readers although its rule is
  // kept, while a gridBefore of 0 is a real value. Grid skips run from 0 to 16384, so 16385 and -1
  // are dropped. The body reader wants the height rule in exact case; the style reader keeps
  // "atleast" as written. Conditional format and width_before come from the body reader alone.
  const Case cases[] = {
      {R"(<w:trPr><w:trHeight w:val="0" w:hRule="exact"/></w:trPr>)",
       with([](auto& f) { f.height_rule = "exact"; }), with([](auto& f) { f.height_rule = "exact"; })},
      {R"(<w:trPr><w:trHeight w:val="400" w:hRule="atleast"/></w:trPr>)",
       with([](auto& f) { f.height = model::TableMeasurement{400, "dxa"}; }),
       with([](auto& f) { f.height = model::TableMeasurement{400, "dxa"}; f.height_rule = "atleast"; })},
      {R"(<w:trPr><w:trHeight w:val="0"/></w:trPr>)", std::nullopt, model::TableRowFormatting{}},
      {R"(<w:trPr><w:tblHeader w:val="false"/><w:cantSplit/></w:trPr>)",
       with([](auto& f) { f.cant_split = true; }),
       with([](auto& f) { f.header = false; f.cant_split = true; })},
      {R"(<w:trPr><w:jc w:val="start"/></w:trPr>)", std::nullopt, std::nullopt},
      {R"(<w:trPr><w:gridBefore w:val="0"/><w:gridAfter w:val="16385"/></w:trPr>)",
       with([](auto& f) { f.grid_before = 0; }), with([](auto& f) { f.grid_before = 0; })},
      {R"(<w:trPr><w:gridAfter w:val="16384"/><w:gridBefore w:val="-1"/></w:trPr>)",
       with([](auto& f) { f.grid_after = 16384; }), with([](auto& f) { f.grid_after = 16384; })},
      {R"(<w:trPr><w:cnfStyle w:firstRow="1"/></w:trPr>)",
       with([](auto& f) { f.conditional_format.emplace().first_row = true; }), std::nullopt},
      {R"(<w:trPr><w:wBefore w:w="10"/></w:trPr>)",
       with([](auto& f) { f.width_before = model::TableMeasurement{10, "dxa"}; }), std::nullopt},
  };
  for (const Case& c : cases) {
    Fragment f(c.xml);
    EXPECT_EQ(read_row_properties(&f.root()), c.story) << c.xml;
    EXPECT_EQ(read_style_row_properties(&f.root()), c.style) << c.xml;
    model::OwnedOptional<model::TableRowFormatting> box;  // read in place, as a style keeps it
    read_style_row_properties(&f.root(), box);
    EXPECT_EQ(box, c.style) << c.xml;
  }
}

TEST(CellProperties, StoryAndStyleTwins) {
  struct Case {
    const char* xml;
    std::optional<model::TableCellFormatting> story;
    std::optional<model::TableCellFormatting> style;
  };
  auto with = [](auto setter) {
    model::TableCellFormatting f;
    setter(f);
    return f;
  };
  // The body reader drops a span of 1 and explicit false flags; the style reader records them. A
  // vMerge is "restart" just for that exact word: without a value, or as "Restart", it is
  // "continue". An alignment in the wrong case is dropped without losing the text direction next
  // to it. Borders with no known side leave the style an empty record and the body none.
  const Case cases[] = {
      {R"(<w:tcPr><w:gridSpan w:val="1"/></w:tcPr>)", std::nullopt,
       with([](auto& f) { f.grid_span = 1; })},
      {R"(<w:tcPr><w:gridSpan w:val="2"/></w:tcPr>)", with([](auto& f) { f.grid_span = 2; }),
       with([](auto& f) { f.grid_span = 2; })},
      {R"(<w:tcPr><w:vMerge/></w:tcPr>)", with([](auto& f) { f.v_merge = "continue"; }),
       with([](auto& f) { f.v_merge = "continue"; })},
      {R"(<w:tcPr><w:vMerge w:val="Restart"/></w:tcPr>)", with([](auto& f) { f.v_merge = "continue"; }),
       with([](auto& f) { f.v_merge = "continue"; })},
      {R"(<w:tcPr><w:vMerge w:val="restart"/></w:tcPr>)", with([](auto& f) { f.v_merge = "restart"; }),
       with([](auto& f) { f.v_merge = "restart"; })},
      {R"(<w:tcPr><w:noWrap w:val="false"/><w:hideMark w:val="off"/></w:tcPr>)", std::nullopt,
       with([](auto& f) { f.no_wrap = false; f.hide_mark = false; })},
      {R"(<w:tcPr><w:tcBorders><w:between w:val="single"/></w:tcBorders></w:tcPr>)", std::nullopt,
       model::TableCellFormatting{}},
      {R"(<w:tcPr><w:cnfStyle w:val="100000000000"/></w:tcPr>)",
       with([](auto& f) {
         f.conditional_format = model::ConditionalFormatStyle{true,  false, false, false, false, false,
                                                              false, false, false, false, false, false};
       }),
       std::nullopt},
      {R"(<w:tcPr><w:vAlign w:val="Center"/><w:textDirection w:val="btLr"/></w:tcPr>)",
       with([](auto& f) { f.text_direction = "btLr"; }), with([](auto& f) { f.text_direction = "btLr"; })},
      {R"(<w:tcPr><w:tcW w:w="100" w:type="auto"/></w:tcPr>)",
       with([](auto& f) { f.width = model::TableMeasurement{100, "auto"}; }),
       with([](auto& f) { f.width = model::TableMeasurement{100, "auto"}; })},
      {R"(<w:tcPr><w:tcW w:w="2400" w:type="dxa"/><w:vAlign w:val="bottom"/><w:gridSpan w:val="3"/>)"
       R"(<w:vMerge w:val="restart"/></w:tcPr>)",
       with([](auto& f) {
         f.width = model::TableMeasurement{2400, "dxa"};
         f.vertical_align = "bottom";
         f.grid_span = 3;
         f.v_merge = "restart";
       }),
       with([](auto& f) {
         f.width = model::TableMeasurement{2400, "dxa"};
         f.vertical_align = "bottom";
         f.grid_span = 3;
         f.v_merge = "restart";
       })},
  };
  for (const Case& c : cases) {
    Fragment f(c.xml);
    EXPECT_EQ(read_cell_properties(&f.root()), c.story) << c.xml;
    EXPECT_EQ(read_style_cell_properties(&f.root()), c.style) << c.xml;
    model::OwnedOptional<model::TableCellFormatting> box;  // read in place, as a style keeps it
    read_style_cell_properties(&f.root(), box);
    EXPECT_EQ(box, c.style) << c.xml;
  }
}

// Each side reads as that side alone would, also where a side is written as one read before it
// and so takes a copy of that border.
TEST(TableBorders, EachSideReadsAsWritten) {
  // Pairs each element name with the member it fills, so one loop checks all ten sides, also those
  // a snippet leaves out.
  const std::pair<std::string_view, model::OwnedOptional<model::BorderSpec> model::Borders::*>
      sides[] = {{"top", &model::Borders::top},         {"bottom", &model::Borders::bottom},
                 {"left", &model::Borders::left},       {"right", &model::Borders::right},
                 {"insideH", &model::Borders::inside_h}, {"insideV", &model::Borders::inside_v},
                 {"start", &model::Borders::start},     {"end", &model::Borders::end},
                 {"tl2br", &model::Borders::tl2br},     {"tr2bl", &model::Borders::tr2bl}};
  const char* const cases[] = {
      // all alike
      R"(<w:tcBorders><w:top w:val="single" w:sz="4" w:color="FF0000"/>)"
      R"(<w:left w:val="single" w:sz="4" w:color="FF0000"/><w:bottom w:val="single" w:sz="4" w:color="FF0000"/>)"
      R"(<w:right w:val="single" w:sz="4" w:color="FF0000"/></w:tcBorders>)",
      // a value of the same length differs, then one of another length
      R"(<w:tcBorders><w:top w:val="single" w:sz="4"/><w:bottom w:val="single" w:sz="8"/>)"
      R"(<w:left w:val="single" w:sz="12"/><w:right w:val="single" w:sz="12"/></w:tcBorders>)",
      // a name differs, or its prefix, or the order, or a side has one attribute more
      R"(<w:tcBorders><w:top w:val="single" w:sz="4"/><w:bottom w:val="single" w:space="4"/>)"
      R"(<w:left val="single" w:space="4"/><w:right w:space="4" w:val="single"/>)"
      R"(<w:insideH w:space="4" w:val="single" w:shadow="1"/><w:insideV w:val="nil"/>)"
      R"(<w:start w:val="nil"/><w:end/><w:tl2br/><w:tr2bl w:val="nil"/></w:tcBorders>)",
      // sides alike apart, with others between them
      R"(<w:tcBorders><w:top w:val="double" w:themeColor="accent1"/><w:bottom w:val="nil"/>)"
      R"(<w:left w:val="double" w:themeColor="accent1"/><w:right w:val="double" w:themeColor="accent2"/>)"
      R"(</w:tcBorders>)",
  };
  for (const char* xml : cases) {
    Fragment f(xml);
    const std::optional<model::Borders> borders = read_table_border_sides(&f.root());
    ASSERT_TRUE(borders) << xml;
    for (const auto& [name, member] : sides) {
      // Stays null for a side the snippet does not write; the field is then compared with what
      // read_border_spec makes of null.
      const xml::XmlElement* written = nullptr;
      for (const xml::XmlNode& child : f.children()) {
        const xml::XmlElement* element = child.as_element();
        if (element && element->name.local_part() == name) written = element;
      }
      // The expected border is the side read on its own, without the sides before it. In the
      // second snippet bottom differs from top just by 8 for 4, so wrongly copying top's border
      // would show here, while right may share left's 12.
      EXPECT_EQ((*borders).*member, read_border_spec(written)) << xml << " " << name;
    }
  }
}

TEST(CellMargins, SidesAndEmptiness) {
  Fragment margins(R"(<w:tblCellMar><w:top w:w="10"/><w:start w:w="5" w:type="dxa"/></w:tblCellMar>)");
  // The top side has no type: the body reader assumes "dxa", and the style reader leaves that side
  // out without losing start.
  const auto story = read_cell_margins(&margins.root());
  EXPECT_EQ(story->top, (model::TableMeasurement{10, "dxa"}));
  EXPECT_EQ(story->start, (model::TableMeasurement{5, "dxa"}));
  const auto style = read_style_cell_margins(&margins.root());
  EXPECT_FALSE(style->top);
  EXPECT_EQ(style->start, (model::TableMeasurement{5, "dxa"}));
  Fragment empty(R"(<w:tblCellMar><w:between/></w:tblCellMar>)");
  EXPECT_FALSE(read_cell_margins(&empty.root()));
}

TEST(AttrIfAllowed, FirstChildAndExactCase) {
  Fragment first(R"(<w:tblPr><w:tblLayout w:type="autofit"/><w:tblLayout w:type="fixed"/></w:tblPr>)");
  EXPECT_EQ(read_table_properties(&first.root())->layout, "autofit");
  EXPECT_EQ(read_style_table_properties(&first.root())->layout, "autofit");
  // An unusable first child is not skipped in favor of a later one: "Fixed" fails the exact match,
  // the valid "fixed" after it does not count, and the whole record is absent.
  Fragment wrong_case(R"(<w:tblPr><w:tblLayout w:type="Fixed"/><w:tblLayout w:type="fixed"/></w:tblPr>)");
  EXPECT_FALSE(read_table_properties(&wrong_case.root()));
  // Just the named attribute is compared with the list: "autofit" in val does not help when type
  // is "fixed" and the list holds "autofit" alone. A null element gives no value, so a child that
  // was not found can be passed straight in.
  Fragment element(R"(<w:tblLayout w:type="fixed" w:val="autofit"/>)");
  EXPECT_EQ(attr_if_allowed(&element.root(), "type", {"fixed", "autofit"}), "fixed");
  EXPECT_FALSE(attr_if_allowed(&element.root(), "type", {"autofit"}));
  EXPECT_FALSE(attr_if_allowed(nullptr, "type", {"fixed"}));
}

}  // namespace
}  // namespace qo::reader
