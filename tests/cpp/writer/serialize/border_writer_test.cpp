/*
 * Checks the text written for single borders, for the border groups of tables and cells, and for
 * the conditional format mask. The small helpers give a new XmlWriter to the function under test
 * and return the finished string, while the mask function returns its text directly. Whole strings
 * are compared, so attribute order, side order and left-out values are all fixed by these tests.
 */
#include "package/writer/serialize/border_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace qo::writer {
namespace {

using model::BorderSpec;
using model::ColorValue;

// finish() is called on an rvalue and takes the text out of the writer, so each call needs a
// writer of its own.
std::string border_text(const BorderSpec& border, BorderSide side = BorderSide::Top) {
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(64);
  write_border(writer, border, side);
  return std::move(writer).finish();
}

// Has a style and nothing else, so the expected text in the tests below differs only by element
// name.
BorderSpec single() { return BorderSpec{"single", {}, {}, {}, {}, {}}; }

TEST(BorderWriter, Borders) {
  // Both an automatic flag and a value are set. The flag wins: "auto" is written and FF0000 is
  // not.
  model::BorderColor automatic_beside_value;
  automatic_beside_value.auto_color = true;
  automatic_beside_value.rgb = "FF0000";
  // The empty value and tint count as absent, so only the theme colour and its shade are written.
  model::BorderColor themed;
  themed.rgb = "";
  themed.theme_color = "accent1";
  themed.theme_tint = "";
  themed.theme_shade = "BF";
  struct Case {
    const char* name;
    BorderSpec border;
    std::string expected;
  };
  // The fields run style, colour, size, space, shadow, frame. The "none" case fills all of them to
  // show that this style suppresses the rest. Sizes round half up, so 4.4 gives 4 and 4.5 gives 5,
  // and a space of 0.2 is still written as 0. False flags are left out, but an empty style is
  // written, because the style attribute is part of every border.
  const Case cases[] = {
      {"none carries only its style", {"none", automatic_beside_value, 4, 1, true, true}, R"(<w:top w:val="none"/>)"},
      {"nil likewise", {"nil", {}, 8, {}, {}, {}}, R"(<w:top w:val="nil"/>)"},
      {"size rounds down", {"single", {}, 4.4, {}, {}, {}}, R"(<w:top w:val="single" w:sz="4"/>)"},
      {"size rounds up", {"single", {}, 4.5, {}, {}, {}}, R"(<w:top w:val="single" w:sz="5"/>)"},
      {"automatic colour beside a value", {"double", automatic_beside_value, {}, {}, {}, {}},
       R"(<w:top w:val="double" w:color="auto"/>)"},
      {"empty texts left out", {"dotted", themed, {}, 0.2, {}, {}},
       R"(<w:top w:val="dotted" w:space="0" w:themeColor="accent1" w:themeShade="BF"/>)"},
      {"flags", {"single", {}, {}, {}, true, true}, R"(<w:top w:val="single" w:shadow="true" w:frame="true"/>)"},
      {"false flags", {"single", {}, {}, {}, false, false}, R"(<w:top w:val="single"/>)"},
      {"style kept as stored", {"", {}, 2, {}, {}, {}}, R"(<w:top w:val="" w:sz="2"/>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(border_text(c.border), c.expected) << c.name;
}

TEST(BorderWriter, EveryKindHasItsElement) {
  const std::pair<BorderSide, const char*> kinds[] = {
      {BorderSide::Top, "w:top"},         {BorderSide::Bottom, "w:bottom"},
      {BorderSide::Left, "w:left"},       {BorderSide::Right, "w:right"},
      {BorderSide::InsideH, "w:insideH"}, {BorderSide::InsideV, "w:insideV"},
      {BorderSide::Between, "w:between"}, {BorderSide::Bar, "w:bar"},
      {BorderSide::Start, "w:start"},     {BorderSide::End, "w:end"},
      {BorderSide::Tl2br, "w:tl2br"},     {BorderSide::Tr2bl, "w:tr2bl"},
  };
  for (const auto& [side, name] : kinds) {
    EXPECT_EQ(border_text(single(), side), std::string("<") + name + " w:val=\"single\"/>");
  }
}

// The caller passes the name of the enclosing element, so one function serves both table and cell
// groups.
std::string group_text(const std::optional<model::Borders>& borders, std::string_view name) {
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(64);
  write_table_borders(writer, borders, name);
  return std::move(writer).finish();
}

TEST(BorderWriter, TableAndCellBorderGroups) {
  model::Borders cell;
  cell.left = single();
  cell.tl2br = single();
  EXPECT_EQ(group_text(cell, "w:tcBorders"),
            R"(<w:tcBorders><w:left w:val="single"/><w:tl2br w:val="single"/></w:tcBorders>)");

  model::Borders all;
  // All twelve sides are set but ten are written: between and bar have no place in a table or cell
  // group. Start comes directly before left and end directly before right, so both forms can stand
  // side by side.
  for (auto* side : {&all.top, &all.bottom, &all.left, &all.right, &all.inside_h, &all.inside_v,
                     &all.between, &all.bar, &all.start, &all.end, &all.tl2br, &all.tr2bl}) {
    *side = single();
  }
  EXPECT_EQ(group_text(all, "w:tblBorders"),
            "<w:tblBorders><w:top w:val=\"single\"/><w:start w:val=\"single\"/>"
            "<w:left w:val=\"single\"/><w:bottom w:val=\"single\"/><w:end w:val=\"single\"/>"
            "<w:right w:val=\"single\"/><w:insideH w:val=\"single\"/><w:insideV w:val=\"single\"/>"
            "<w:tl2br w:val=\"single\"/><w:tr2bl w:val=\"single\"/></w:tblBorders>");

  // Only sides that the group leaves out are set. The result is empty, without an opening element,
  // the same as for no borders at all.
  model::Borders paragraph_only;
  paragraph_only.between = single();
  paragraph_only.bar = single();
  EXPECT_EQ(group_text(paragraph_only, "w:tblBorders"), "");
  EXPECT_EQ(group_text(std::nullopt, "w:tblBorders"), "");
}

TEST(BorderWriter, ConditionalFormatMask) {
  model::ConditionalFormatStyle first_row;
  first_row.first_row = true;
  EXPECT_EQ(write_cnf_style(first_row), R"(<w:cnfStyle w:val="100000000000"/>)");

  // The mask has twelve digits, and the three flags set here turn on digits 5, 8 and 12. The
  // last_row flag is present but false and leaves its digit at 0.
  model::ConditionalFormatStyle bands;
  bands.odd_v_band = true;
  bands.even_h_band = true;
  bands.se_cell = true;
  bands.last_row = false;
  EXPECT_EQ(write_cnf_style(bands), R"(<w:cnfStyle w:val="000010010001"/>)");

  // A mask without a single 1 is not written, so flags that are all false look the same as no
  // format.
  model::ConditionalFormatStyle all_false;
  all_false.first_row = false;
  EXPECT_EQ(write_cnf_style(all_false), "");
  EXPECT_EQ(write_cnf_style(std::nullopt), "");
}

}  // namespace
}  // namespace qo::writer
