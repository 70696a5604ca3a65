/*
 * Checks two walks over inline content that collect short markers: one for what a reader would
 * see, one for raw or unsupported elements. Each helper parses JSON, lets the collector append to
 * a vector and flattens that vector into one string, so that order and number are tested together.
 * The two walks enter containers differently, notably fields and content controls.
 */
#include "edit/seed/inline_markers.h"

#include <gtest/gtest.h>

#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;

std::string visible(const char* inlines) {
  // The parsed list needs a name because the span passed below points into its array.
  const Value list = J(inlines);
  std::vector<std::string_view> markers;
  collect_visible_runs({list.as_array().data(), list.as_array().size()}, markers);
  std::string out;
  for (auto m : markers) out += (out.empty() ? "" : ",") + std::string(m);
  return out;
}

// Empty text gives no marker. Page and column breaks have their own names, while other breaks, and
// even the bare 5 inside a run, count as "visible". Deleted content counts too. A simple field
// inside a hyperlink adds nothing, but a complex field is read in both its code and its result,
// giving two markers.
TEST(VisibilityMarkers, Cases) {
  const struct {
    const char* inlines;
    const char* markers;
  } cases[] = {
      {"[]", ""},
      {R"([{"type":"run"}])", ""},
      {R"([{"type":"run","content":[{"type":"text","text":""},{"type":"text","text":"a"}]}])", "visible"},
      {R"([{"type":"run","content":[{"type":"break","breakType":"page"},{"type":"text","text":"x"}]}])", "pageBreak,visible"},
      {R"([{"type":"run","content":[{"type":"break","breakType":"textWrapping"},{"type":"break"},5]}])", "visible,visible,visible"},
      {R"([{"type":"deletion","content":[{"type":"run","content":[{"type":"text","text":"x"}]}]}])", "visible"},
      {R"([{"type":"hyperlink","children":[{"type":"simpleField","content":[{"type":"run","content":[{"type":"tab"}]}]},{"type":"run","content":[{"type":"tab"}]}]}])",
       "visible"},
      {R"([{"type":"inlineSdt","content":[{"type":"inlineSdt","content":[{"type":"run","content":[{"type":"break","breakType":"column"}]}]}]}])",
       "columnBreak"},
      {R"([{"type":"complexField","fieldCode":[{"content":[{"type":"text","text":"PAGE"}]}],"fieldResult":[{"type":"run","content":[{"type":"text","text":"3"}]}]}])",
       "visible,visible"},
      {R"([{"type":"mathEquation","content":[]}, 7, {"type":7}])", "visible"},
  };
  for (const auto& c : cases) EXPECT_EQ(visible(c.inlines), c.markers) << c.inlines;
}

std::string raw(const char* node) {
  std::vector<std::string> texts;
  collect_raw_markers(J(node), texts);
  std::string out;
  // Brackets keep an empty marker visible as [], which a plain join would hide.
  for (const auto& t : texts) out += "[" + t + "]";
  return out;
}

// A drawing's kind gets the prefix "w:", except alternateContent, and a missing kind leaves the
// bare prefix. Raw XML is reduced to its element name. An insertion at the top is entered, but
// inside a content control it is reported as w:ins and not entered. A complex field is searched in
// its result alone, and an empty structuredChildren still hides children.
TEST(RawMarkers, Cases) {
  const struct {
    const char* node;
    const char* texts;
  } cases[] = {
      {R"({"type":"run","content":[{"type":"opaqueDrawing","kind":"alternateContent"},{"type":"opaqueDrawing","kind":"pict"},{"type":"opaqueDrawing"}]})",
       "[mc:AlternateContent][w:pict][w:]"},
      {R"({"type":"run","content":[{"type":"text","text":"x"}]})", ""},
      {R"({"type":"mathEquation"})", ""},
      {R"({"type":"rawXml","xml":"<w:customXml w:uri=\"u\">"})", "[w:customXml]"},
      {R"({"type":"rawXml"})", "[rawXml]"},
      {R"({"type":"insertion","content":[{"type":"run","content":[{"type":"opaqueDrawing","kind":"object"}]}]})", "[w:object]"},
      {R"({"type":"inlineSdt","content":[{"type":"insertion","content":[{"type":"run","content":[{"type":"opaqueDrawing","kind":"object"}]}]}]})",
       "[w:ins]"},
      {R"({"type":"inlineSdt","content":[{"type":"bookmarkStart"},{"type":"run","content":[{"type":"text","text":"a"}]},{"type":"permStart"}]})",
       "[permStart]"},
      {R"({"type":"inlineSdt","content":["plain",{"type":"moveFrom"},{"type":"rawXml","xml":"<w:x/>"}]})", "[][w:moveFrom][w:x]"},
      {R"({"type":"hyperlink","structuredChildren":[],"children":[{"type":"run","content":[{"type":"opaqueDrawing"}]}]})", ""},
      {R"({"type":"complexField","fieldCode":[{"type":"rawXml","xml":"<a>"}],"fieldResult":[{"type":"rawXml","xml":"<b>"}]})", "[b]"},
  };
  for (const auto& c : cases) EXPECT_EQ(raw(c.node), c.texts) << c.node;
}

}  // namespace
