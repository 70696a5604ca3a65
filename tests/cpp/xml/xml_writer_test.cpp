/*
 * Compares the exact markup and text that XmlWriter, the free escapers and the number formatters
 * produce with expected strings. A writer case is a small function that write() runs on a fresh
 * writer and then finishes, so the case states only its calls and their outcome. Misuse takes the
 * same path but must end in an InternalFault, whose message is compared. One test also passes the
 * output to the parser to show that escaped white space comes back unchanged.
 */
#include "xml/xml_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/internal_fault.h"
#include "xml/number_format.h"
#include "xml/xml_escape.h"
#include "xml_test_support.h"

namespace qo::xml {
namespace {

// Finishing here, not in the cases, lets a misuse case that merely leaves an element open reach
// its fault. finish() is called on an rvalue, so the writer must not be used after it.
std::string write(const std::function<void(XmlWriter&)>& fill) {
  XmlWriter writer = XmlWriter::with_capacity(64);
  fill(writer);
  return std::move(writer).finish();
}

TEST(XmlWriter, ElementShapes) {
  const struct {
    const char* what;
    std::function<void(XmlWriter&)> fill;
    const char* output;
  } cases[] = {
      {"empty", [](XmlWriter& w) { w.start_element("w:b"); w.end_element(); }, "<w:b/>"},
      {"empty with space",
       [](XmlWriter& w) { w.start_element("w:b"); w.end_empty_element_with_space(); }, "<w:b />"},
      {"child closes the start tag",
       [](XmlWriter& w) {
         w.start_element("a");
         w.attribute("x", "1");
         // The start tag of a is still open here, so starting b must first write its closing
         // bracket. b receives no content and ends as <b/>, while a now has a child and needs
         // </a>.
         w.start_element("b");
         w.end_element();
         w.end_element();
       },
       "<a x=\"1\"><b/></a>"},
      {"text", [](XmlWriter& w) { w.start_element("t"); w.text("a<&>\"'\tb\n"); w.end_element(); },
       "<t>a&lt;&amp;&gt;&quot;&apos;\tb\n</t>"},
      {"raw is not escaped",
       [](XmlWriter& w) { w.start_element("a"); w.raw("<b c=\"&amp;\"/>"); w.end_element(); },
       "<a><b c=\"&amp;\"/></a>"},
      {"empty raw still closes the start tag",
       [](XmlWriter& w) { w.start_element("a"); w.raw(""); w.end_element(); }, "<a></a>"},
      {"five specials in a value",
       [](XmlWriter& w) { w.start_element("a"); w.attribute("v", "\"&'<>"); w.end_element(); },
       "<a v=\"&quot;&amp;&apos;&lt;&gt;\"/>"},
      {"white space in a value is a character reference",
       [](XmlWriter& w) {
         w.start_element("a");
         // The references are the decimal character codes: 9 for tab, 10 for line feed, 13 for
         // carriage return.
         w.attribute_dynamic("xmlns:p", "a\tb\nc\rd");
         w.end_element();
       },
       "<a xmlns:p=\"a&#9;b&#10;c&#13;d\"/>"},
      {"illegal characters are dropped",
       [](XmlWriter& w) {
         w.start_element("a");
         w.attribute("v", "x\x01y");
         // EF BF BF is U+FFFF, which XML forbids just as it does U+0001. Nothing is put in place
         // of either, so x and y end up side by side.
         w.text("x\x01y\xEF\xBF\xBF");
         w.end_element();
       },
       "<a v=\"xy\">xy</a>"},
      {"finish closes an open start tag of nothing", [](XmlWriter& w) { w.text("only"); },
       "only"},
  };
  for (const auto& c : cases) EXPECT_EQ(write(c.fill), c.output) << c.what;
}

TEST(XmlWriter, MisuseThrowsInternalFault) {
  const struct {
    std::function<void(XmlWriter&)> misuse;
    const char* message;
  } cases[] = {
      {[](XmlWriter& w) { w.attribute("x", "1"); },
       "XML attributes must immediately follow start_element"},
      {[](XmlWriter& w) { w.start_element("a"); w.text("t"); w.attribute_dynamic("x", "1"); },
       "XML attributes must immediately follow start_element"},
      {[](XmlWriter& w) { w.end_element(); }, "end_element requires a matching start_element"},
      {[](XmlWriter& w) { w.end_empty_element_with_space(); },
       "end_empty_element_with_space requires a matching start_element"},
      {[](XmlWriter& w) { w.start_element("a"); w.text("t"); w.end_empty_element_with_space(); },
       "end_empty_element_with_space requires an empty element"},
      {[](XmlWriter& w) { w.start_element("a"); },
       "finish requires every XML element to be closed"},
  };
  for (const auto& c : cases) {
    try {
      write(c.misuse);
      // Reached only when neither the calls nor finish() threw. ADD_FAILURE records the failure
      // without leaving the loop, so later cases still run.
      ADD_FAILURE() << "no fault for " << c.message;
    } catch (const qo::InternalFault& fault) {
      EXPECT_STREQ(fault.what(), c.message);
    }
  }
}

TEST(XmlWriter, AttributeWhiteSpaceSurvivesAReopen) {
  const std::string markup = write([](XmlWriter& w) {
    w.start_element("a");
    w.attribute("v", "a\tb\nc");
    w.text("x\x01y");
    w.end_element();
  });
  EXPECT_EQ(markup, "<a v=\"a&#9;b&#10;c\">xy</a>");
  // The string above fixes the spelling; parsing it shows that the references decode to tab and
  // newline. Literal ones would be normalised to spaces by an XML parser.
  const auto parsed = testing::parse_part(markup);
  ASSERT_TRUE(parsed.result);
  EXPECT_EQ(parsed.root().attr(std::nullopt, "v"), "a\tb\nc");
}

TEST(XmlEscape, FreeEscapers) {
  EXPECT_EQ(escape_xml(""), "");
  EXPECT_EQ(escape_xml("\"&'<>\t\n\r"), "&quot;&amp;&apos;&lt;&gt;\t\n\r");
  EXPECT_EQ(escape_xml_attribute("\"&'<>\t\n\r"), "&quot;&amp;&apos;&lt;&gt;&#9;&#10;&#13;");
  // The literals are split because a hex escape takes in all hex digits that follow: "\x02b" would
  // be one escape. ED 9F BF and EE 80 80 are U+D7FF and U+E000, the legal neighbours of the
  // surrogate range.
  EXPECT_EQ(escape_xml("a\x02" "b\x7F\xC2\x85\xED\x9F\xBF\xEE\x80\x80" "c"),
            "ab\x7F\xC2\x85\xED\x9F\xBF\xEE\x80\x80" "c");  // only XML-illegal characters go
  // The explicit length keeps the NUL in the input; without it the string would end after x.
  EXPECT_EQ(escape_xml(std::string("x\0y", 3)), "xy");
  EXPECT_EQ(escape_xml("\xEF\xBF\xBD\xEF\xBF\xBE"), "\xEF\xBF\xBD");
}

TEST(NumberFormat, XmlNumberAndRoundedInt) {
  const struct {
    double value;
    const char* text;
  } numbers[] = {{0.0, "0"}, {-0.0, "0"}, {1, "1"}, {0.1, "0.1"}, {1e21, "1e+21"},
                 {1e-7, "1e-7"}, {123456789, "123456789"}, {-1.5, "-1.5"},
                 {std::nan(""), "NaN"}, {std::numeric_limits<double>::infinity(), "Infinity"}};
  for (const auto& c : numbers) EXPECT_EQ(format_xml_number(c.value), c.text) << c.text;
  // Halves round towards positive infinity, so 2.5 gives 3 but -2.5 gives -2. A missing value, NaN
  // and infinity all give 0, and -0.4 gives 0 without a sign.
  const struct {
    std::optional<double> value;
    const char* text;
  } rounded[] = {{std::nullopt, "0"}, {1439.5, "1440"}, {2.5, "3"},   {-2.5, "-2"},
                 {-0.6, "-1"},        {-0.4, "0"},      {std::nan(""), "0"},
                 {std::numeric_limits<double>::infinity(), "0"}, {1e21, "1e+21"}};
  for (const auto& c : rounded) EXPECT_EQ(format_rounded_int(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace qo::xml
