// Writers of recurring table-property shapes: widths, margin sides, border groups, revision marks
// and the w14 prefix in scope.
#include "package/writer/serialize/table_shapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qo::writer {
namespace {

using xml::XmlWriter;

// The capacity is only a starting size, as several expected outputs are longer than 64 bytes.
// Finishing consumes the writer, so each call starts from a new one.
std::string write(const std::function<void(XmlWriter&)>& fill) {
  XmlWriter writer = XmlWriter::with_capacity(64);
  fill(writer);
  return std::move(writer).finish();
}

TEST(TableShapes, WidthsAndMargins) {
  EXPECT_EQ(write([](XmlWriter& w) { write_width_attributes(w, std::nullopt, "w:tblW"); }), "");
  EXPECT_EQ(write([](XmlWriter& w) {
              // A fractional width is written as a whole number: 1439.5 becomes 1440.
              write_width_attributes(w, WidthValue{1439.5, "dxa"}, "w:tblW");
            }),
            "<w:tblW w:w=\"1440\" w:type=\"dxa\"/>");
  // A group with no side set writes nothing, just like an absent group, so no empty wrapper
  // element appears.
  EXPECT_EQ(write([](XmlWriter& w) { write_side_elements(w, SideWidths{}, "w:tcMar"); }), "");
  EXPECT_EQ(write([](XmlWriter& w) { write_side_elements(w, std::nullopt, "w:tcMar"); }), "");
  SideWidths bottom_only;
  bottom_only.bottom = WidthValue{100, "dxa"};
  EXPECT_EQ(write([&](XmlWriter& w) { write_side_elements(w, bottom_only, "w:tcMar"); }),
            "<w:tcMar><w:bottom w:w=\"100\" w:type=\"dxa\"/></w:tcMar>");
  // The values follow the field order top, bottom, left, right, start, end, while the output runs
  // top, start, left, bottom, end, right. Distinct numbers show that each side keeps its own
  // value: start is the fifth field and comes out second with 5.
  const SideWidths all{WidthValue{1, "a"}, WidthValue{2, "b"}, WidthValue{3, "c"},
                       WidthValue{4, "d"}, WidthValue{5, "e"}, WidthValue{6, "f"}};
  EXPECT_EQ(write([&](XmlWriter& w) { write_side_elements(w, all, "w:tblCellMar"); }),
            "<w:tblCellMar><w:top w:w=\"1\" w:type=\"a\"/><w:start w:w=\"5\" w:type=\"e\"/>"
            "<w:left w:w=\"3\" w:type=\"c\"/><w:bottom w:w=\"2\" w:type=\"b\"/>"
            "<w:end w:w=\"6\" w:type=\"f\"/><w:right w:w=\"4\" w:type=\"d\"/></w:tblCellMar>");
  SideWidths start_only;
  start_only.start = WidthValue{7, "dxa"};
  EXPECT_EQ(write([&](XmlWriter& w) { write_side_elements(w, start_only, "w:tcMar"); }),
            "<w:tcMar><w:start w:w=\"7\" w:type=\"dxa\"/></w:tcMar>");
}

TEST(TableShapes, BorderGroupOrderAndSideIndexes) {
  // The group writer hands over a side index, and this table turns it into a name. Indexes 6 and 7
  // stand for no side and must not be passed; start and end follow at 8 and 9, the diagonals at 10
  // and 11.
  const auto side_writer = [](XmlWriter& w, int index) {
    static const char* const kNames[] = {"w:top",   "w:bottom", "w:left",  "w:right",
                                         "w:insideH", "w:insideV", "",        "",
                                         "w:start", "w:end",    "w:tl2br", "w:tr2bl"};
    w.start_element(kNames[index]);
    w.end_element();
  };
  EXPECT_EQ(write([&](XmlWriter& w) { write_border_group(w, BorderSides{}, "w:tblBorders", side_writer); }),
            "");
  EXPECT_EQ(write([&](XmlWriter& w) { write_border_group(w, std::nullopt, "w:tblBorders", side_writer); }),
            "");
  const BorderSides six{true, true, true, true, true, true};
  EXPECT_EQ(write([&](XmlWriter& w) { write_border_group(w, six, "w:tcBorders", side_writer); }),
            "<w:tcBorders><w:top/><w:left/><w:bottom/><w:right/><w:insideH/><w:insideV/>"
            "</w:tcBorders>");
  // With all ten sides set, the indexes arrive as 0, 8, 2, 1, 9, 3, 4, 5, 10, 11: the order of the
  // output elements, not of the numbers.
  const BorderSides ten{true, true, true, true, true, true, true, true, true, true};
  EXPECT_EQ(write([&](XmlWriter& w) { write_border_group(w, ten, "w:tcBorders", side_writer); }),
            "<w:tcBorders><w:top/><w:start/><w:left/><w:bottom/><w:end/><w:right/><w:insideH/>"
            "<w:insideV/><w:tl2br/><w:tr2bl/></w:tcBorders>");
  BorderSides diagonal;
  diagonal.tr2bl = true;
  EXPECT_EQ(write([&](XmlWriter& w) { write_border_group(w, diagonal, "w:tcBorders", side_writer); }),
            "<w:tcBorders><w:tr2bl/></w:tcBorders>");
}

TEST(TableShapes, RevisionAttributes) {
  // Author and date are trimmed, including the no-break and ideographic spaces of the last case. A
  // blank author becomes Unknown and a blank date is left out. An id that is negative, fractional
  // or not a number is written as 0, while 1e21 is whole and keeps its exponent form.
  const struct {
    RevisionMark revision;
    const char* output;
  } cases[] = {
      {{2, "  Ann ", " 2024-01-02T00:00:00Z "},
       "<w:ins w:id=\"2\" w:author=\"Ann\" w:date=\"2024-01-02T00:00:00Z\"/>"},
      {{1, "  ", std::nullopt}, "<w:ins w:id=\"1\" w:author=\"Unknown\"/>"},
      {{-1, "A", "  "}, "<w:ins w:id=\"0\" w:author=\"A\"/>"},
      {{2.5, "A", std::nullopt}, "<w:ins w:id=\"0\" w:author=\"A\"/>"},
      {{std::nan(""), "A", std::nullopt}, "<w:ins w:id=\"0\" w:author=\"A\"/>"},
      {{1e21, "\xE3\x80\x80" "B\xC2\xA0", std::nullopt}, "<w:ins w:id=\"1e+21\" w:author=\"B\"/>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(write([&](XmlWriter& w) { write_revision_element(w, "w:ins", c.revision); }),
              c.output);
  }
  // The inner text is already XML and goes in unescaped. When it is empty, the wrapper still gets
  // separate start and end tags.
  EXPECT_EQ(wrap_property_change("w:tblPrChange", {3, "A", std::nullopt}, "<w:tblPr/>"),
            "<w:tblPrChange w:id=\"3\" w:author=\"A\"><w:tblPr/></w:tblPrChange>");
  EXPECT_EQ(wrap_property_change("w:tcPrChange", {3, "A", std::nullopt}, ""),
            "<w:tcPrChange w:id=\"3\" w:author=\"A\"></w:tcPrChange>");
}

TEST(TableShapes, W14PrefixInScope) {
  const std::string w14 = "http://schemas.microsoft.com/office/word/2010/wordml";
  ASSERT_EQ(w14.size(), 52u);
  // Scopes run from outermost to innermost, and the last binding of a prefix counts. A candidate
  // is found only if that binding has the candidate's own namespace and it is exactly the w14 one.
  const std::vector<BindingScope> scopes = {
      {{"w14", w14}, {"x", w14}},
      {{"x", "urn:other"}, {"y", w14}},
  };
  const struct {
    ScopedBinding candidate;
    bool found;
  } cases[] = {
      {{"w14", w14}, true},        // declared in the outer scope only
      {{"x", w14}, false},         // the inner scope rebinds x
      {{"y", w14}, true},
      {{"z", w14}, false},         // never declared
      {{"x", "urn:other"}, false},  // not the w14 namespace
      {{"w14", w14 + "/"}, false},
  };
  for (const auto& c : cases) {
    const auto result = w14_prefix_in_scope(scopes, c.candidate);
    EXPECT_EQ(result.has_value(), c.found) << c.candidate.prefix;
    if (result) {
      EXPECT_EQ(*result, c.candidate);
    }
  }
}

}  // namespace
}  // namespace qo::writer
