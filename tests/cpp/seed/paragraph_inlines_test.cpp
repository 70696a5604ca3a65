/*
 * Checks how a paragraph's inline content becomes a flat list of story items together with side
 * tables for raw markers, breaks and mark attributes. The helpers wrap a content array in a
 * paragraph, seed it with a default style context, and print the items as a short string that also
 * shows their comments. The tests follow what wrappers such as hyperlinks, tracked changes, fields
 * and inline controls pass on to the items inside them. Positions in the side tables refer to the
 * seeded result and not to the JSON nodes.
 */
#include "edit/seed/paragraph_inlines.h"

#include <gtest/gtest.h>

#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::mark_names;
using seed_test::text_of;

const CanonicalTexts kParagraphInlinesNoTexts;

SeededParagraph paragraph_inlines_seed(const std::string& content) {
  return seed_inlines(J(R"({"content":)" + content + "}"), SeedStyleContext{}, kParagraphInlinesNoTexts);
}

// The text is pasted into the JSON literal without escaping, so it must not contain quotes,
// backslashes or control characters.
std::string run(const char* text) { return std::string(R"({"type":"run","content":[{"type":"text","text":")") + text + R"("}]})"; }

// Each item as its text or [embed kind], with "@comment" when it carries one.
std::string paragraph_inlines_items_of(const SeededParagraph& p) {
  std::string out;
  for (const StoryItem& item : p.items) {
    // An item without text is taken to be an embed, so `embed()` is dereferenced with no check of
    // its own.
    out += item.text() ? *item.text() : "[" + item.embed()->kind + "]";
    if (item.comment) out += "@" + *item.comment;
    out += ";";
  }
  return out;
}

// Missing content, an empty array and a paragraph that isn't an object all end the same way. The
// mark holds only `hangingIndent`: keys whose value would be null, which `seed_paragraph` does
// list, are not in it.
TEST(ParagraphInlines, EmptyParagraph) {
  for (const char* paragraph : {"{}", R"({"content":[]})", "3"}) {
    const SeededParagraph p = seed_inlines(J(paragraph), SeedStyleContext{}, kParagraphInlinesNoTexts);
    EXPECT_TRUE(p.items.empty());
    EXPECT_TRUE(p.markers.empty());
    EXPECT_EQ(text_of(p.mark_attributes), R"({"hangingIndent":false})") << paragraph;
  }
}

TEST(ParagraphInlines, RunBoundariesAndComments) {
  // Bookmarks and comment ranges between two runs don't prevent the run boundaries from being
  // recorded, so there is one record per run. Both bookmarks have offset 1, since only "a" comes
  // before them.
  SeededParagraph p = paragraph_inlines_seed("[" + run("a") + R"(,{"type":"bookmarkStart","id":1,"name":"x"},{"type":"commentRangeStart","id":"c"},)" +
                           R"({"type":"bookmarkEnd","id":1},)" + run("b") + "]");
  ASSERT_TRUE(p.mark_attributes.contains("_originalRunBoundaries"));
  EXPECT_EQ(p.mark_attributes.at("_originalRunBoundaries").as_array().size(), 2u);
  EXPECT_EQ(text_of(p.mark_attributes.at("bookmarks")), R"([{"id":1,"kind":"start","name":"x","offset":1},{"id":1,"kind":"end","offset":1}])");
  // A hyperlink among the runs, even one without children, drops the boundaries for the whole
  // paragraph.
  p = paragraph_inlines_seed("[" + run("a") + R"(,{"type":"hyperlink","children":[]},)" + run("b") + "]");
  EXPECT_FALSE(p.mark_attributes.contains("_originalRunBoundaries"));

  // An item carries one comment. Where ranges overlap, the one opened first wins: B lies in c1 and
  // c2 and shows c1, and C shows c2 once c1 has closed. A range opened twice is closed by a single
  // end, an end without a start is ignored, and the number 7 matches the string "7". An open range
  // also reaches text in hyperlinks, equations and controls.
  const struct {
    std::string content;
    const char* items;
  } cases[] = {
      {"[" + std::string(R"({"type":"commentRangeStart","id":"c1"},)") + run("A") + R"(,{"type":"commentRangeStart","id":"c2"},)" +
           run("B") + R"(,{"type":"commentRangeEnd","id":"c1"},)" + run("C") + R"(,{"type":"commentRangeEnd","id":"c2"},)" + run("D") + "]",
       "A@c1;B@c1;C@c2;D;"},
      {"[" + std::string(R"({"type":"commentRangeStart","id":"c"},{"type":"commentRangeStart","id":"c"},)") + run("A") +
           R"(,{"type":"commentRangeEnd","id":"c"},)" + run("B") + "]",
       "A@c;B;"},
      {"[" + std::string(R"({"type":"commentRangeEnd","id":"x"},{"type":"commentRangeStart","id":7},)") + run("A") +
           R"(,{"type":"commentRangeEnd","id":"7"},)" + run("B") + "]",
       "A@7;B;"},
      {"[" + std::string(R"({"type":"commentRangeStart","id":"c"},{"type":"hyperlink","children":[)") + run("L") +
           R"(]},{"type":"mathEquation"},{"type":"inlineSdt"}])",
       "L@c;[math];[sdt];"},
  };
  for (const auto& c : cases) EXPECT_EQ(paragraph_inlines_items_of(paragraph_inlines_seed(c.content)), c.items) << c.content;
}

TEST(ParagraphInlines, TrackedChanges) {
  SeededParagraph p = paragraph_inlines_seed(R"([{"type":"moveTo","info":{"id":3,"author":"A"},"content":[)" + run("x") + R"(]},
                              {"type":"deletion","content":[)" + run("y") + R"(,{"type":"simpleField"},
                              {"type":"hyperlink","children":[{"type":"run","formatting":{"bold":true},"content":[{"type":"tab"}]}]}]}])");
  // Four nodes could give items, but the simple field inside the deletion gives none. That leaves
  // "x", "y" and the tab in the hyperlink.
  ASSERT_EQ(p.items.size(), 3u);
  // The revision mark is added after the run's own marks, so it is the last one here. Only the
  // move sets `isMovePair`, and a change without `info` keeps its keys with null values.
  EXPECT_EQ(canonical_entries_text(p.items[0].marks().back().attributes),
            R"({"revisionId":3,"author":"A","date":null,"isMovePair":true})");
  EXPECT_EQ(canonical_entries_text(p.items[1].marks().back().attributes),
            R"({"revisionId":null,"author":null,"date":null,"isMovePair":false})");
  // The order runs from the run's own formatting through the deletion to the hyperlink.
  EXPECT_EQ(mark_names(p.items[2].marks()), "bold,deletion,hyperlink");
}

TEST(ParagraphInlines, Fields) {
  // The hyperlink in the result has no children and so yields no items, which leaves nothing to
  // project.
  SeededParagraph p = paragraph_inlines_seed(R"([{"type":"simpleField","instruction":" 42 ","structuredResult":{"inline":[{"type":"hyperlink"}]}}])");
  EXPECT_EQ(paragraph_inlines_items_of(p), "[field];");
  EXPECT_FALSE(p.items[0].embed()->payload.contains("resultProjection"));

  // Inline content of the field's code and result becomes items placed before the field itself.
  // Each points back to the field by id 1; index -1 marks the code part and index 0 the first
  // inline of the result. The plain run "s" gets no item and survives only in the field's payload.
  p = paragraph_inlines_seed(R"([{"type":"run"},{"type":"complexField","instruction":"HYPERLINK x","fieldResult":[{"type":"run","content":[{"type":"text","text":"r"}]}],
      "structuredCode":{"inline":[{"type":"simpleField","instruction":"PAGE"}]},
      "structuredResult":{"inline":[{"type":"hyperlink","href":"h","children":[)" + run("ab") + R"(]},)" + run("s") + "]}}]");
  EXPECT_EQ(paragraph_inlines_items_of(p), "[field];ab;[field];");
  EXPECT_EQ(text_of(p.items[0].attributes().at("fieldResult")), R"({"id":1,"index":-1})");
  EXPECT_EQ(text_of(p.items[1].attributes().at("fieldResult")), R"({"id":1,"index":0})");
  const auto& payload = p.items[2].embed()->payload;
  const Value& projection = payload.at("resultProjection");
  EXPECT_EQ(text_of(*projection.find("id")), "1");
  ASSERT_EQ(projection.find("children")->as_array().size(), 2u);
  // The second child belongs to the hyperlink at index 0 and repeats its item inside the payload.
  const Value& child = projection.find("children")->as_array()[1];
  EXPECT_EQ(text_of(child), R"({"index":0,"items":[{"attributes":{"hyperlink":{"href":"h"}},"kind":"text","text":"ab"}]})");
  // The display text comes from the projected result's runs, not the field's own result.
  EXPECT_EQ(text_of(payload.at("displayText")), R"("s")");
  EXPECT_TRUE(payload.at("fieldData").as_string().find("HYPERLINK x") != std::string::npos);

  // A structured result made only of plain runs adds no items beside the field.
  p = paragraph_inlines_seed(R"([{"type":"complexField","instruction":"X","structuredResult":{"inline":[)" + run("a") + "]}}]");
  EXPECT_EQ(paragraph_inlines_items_of(p), "[field];");
}

TEST(ParagraphInlines, MarkersAndBreaks) {
  // The control counts as one item, so the marker and the break inside it both report 1, the
  // position after "z". The break also has a path into the control, whose 3 matches the three
  // characters of "abc" before it.
  SeededParagraph p = paragraph_inlines_seed(R"([)" + run("z") + R"(,{"type":"inlineSdt","content":[)" + run("abc") +
                           R"(,{"type":"run","content":[{"type":"break","breakType":"page"}]},{"type":"permStart"}]}])");
  ASSERT_EQ(p.items.size(), 2u);
  EXPECT_EQ(p.items[1].length, 2u);
  ASSERT_EQ(p.markers.size(), 1u);
  EXPECT_EQ(p.markers[0], (RawMarker{"permStart", 1, true}));
  ASSERT_EQ(p.breaks.size(), 1u);
  EXPECT_EQ(p.breaks[0].item_index, 1u);
  EXPECT_EQ(p.breaks[0].control_path, (std::vector<std::uint32_t>{3}));

  // "z" and "a" come before the drawing, which puts its marker at 2; "b" follows, so the raw XML
  // sits at 3. The third marker field is false here and was true for the marker inside the
  // control.
  p = paragraph_inlines_seed(R"([)" + run("z") + R"(,{"type":"run","content":[{"type":"text","text":"a"},{"type":"opaqueDrawing","kind":"pict"},{"type":"text","text":"b"}]},
              {"type":"rawXml","xml":"<w:x/>"},{"type":"complexField","fieldResult":[{"type":"run","content":[{"type":"break","breakType":"page"}]}]}])");
  ASSERT_EQ(p.markers.size(), 2u);
  EXPECT_EQ(p.markers[0], (RawMarker{"w:pict", 2, false}));
  EXPECT_EQ(p.markers[1], (RawMarker{"w:x", 3, false}));
  ASSERT_EQ(p.breaks.size(), 1u);
  EXPECT_EQ(p.breaks[0].item_index, 3u);
  // A page break found in a field's result is reported against the field and flagged as such.
  EXPECT_EQ(p.breaks[0].flags, kBreakInField);
}

}  // namespace
