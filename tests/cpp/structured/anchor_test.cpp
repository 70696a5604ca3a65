/*
 * Checks how anchors are written as JSON, how long that text is, and how they are read back.
 * Reading is tried from JSON text and from content buffered beforehand, mostly with the same cases
 * for both. A result is compared as one string, either the anchor written out again or "!" and the
 * error message, so a single table covers accepted and rejected input. The last tests hold what
 * differs between the two sources: a kind given as a number, and the position in an error.
 */
#include "edit/structured/anchor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::outcome;
using testing::read_buffered;
using testing::text_of;

// Wraps the paragraph form in the general anchor type, which the writing and reading functions
// work on.
Anchor paragraph(std::string story, std::string para_id) {
  return Anchor{ParagraphAnchor{std::move(story), std::move(para_id)}};
}

json::Result<Anchor> from_text(std::string_view text) { return Anchor::deserialize(text); }
// Parses the text into buffered content first and then calls the overload for that content, so the
// same input takes the second reading path.
json::Result<Anchor> from_buffered(std::string_view text) {
  return read_buffered(text, [](const json::Content& c) { return Anchor::deserialize(c); });
}

TEST(AnchorWriting, ExamplesAndCounts) {
  const Anchor range{TextRange{"body", {"1A2B3C4D", 0}, {"1A2B3C4D", 5}, RangeView::Accepted}};
  // The lengths are byte counts of the expected text. An empty paragraph anchor takes 43; "body"
  // and the eight-character id add 4 and 8, giving 55. In the escaped case the story takes 6 bytes
  // and the id 2 + 3, so 43 + 11 = 54. The last table anchor has 3 more story bytes and 9 more
  // digits than the first, so 46 + 12 = 58.
  const struct {
    Anchor anchor;
    std::string_view text;
    std::uint64_t length;
  } cases[] = {
      {paragraph("body", "1A2B3C4D"), R"({"kind":"paragraph","story":"body","paraId":"1A2B3C4D"})", 55},
      {range,
       R"({"kind":"range","story":"body","start":{"paraId":"1A2B3C4D","offset":0},"end":{"paraId":"1A2B3C4D","offset":5},"view":"accepted"})",
       129},
      {Anchor{TableAnchor{"body", 0}}, R"({"kind":"table","story":"body","tableIndex":0})", 46},
      {paragraph("", ""), R"({"kind":"paragraph","story":"","paraId":""})", 43},
      {Anchor{UnlocatedAnchor{"", UnlocatedReason::DuplicateParagraphId}},
       R"({"kind":"unlocated","story":"","reason":"duplicate-paragraph-id"})", 65},
      {Anchor{ControlAnchor{"", ""}}, R"({"kind":"control","story":"","controlId":""})", 44},
      {Anchor{SourcePartAnchor{"", "", {}}}, R"({"kind":"sourcePart","part":"","partSha256":"","path":[]})", 57},
      // The path's entries and their separator: 4 bytes for [2,10].
      {Anchor{SourcePartAnchor{"", "", {2, 10}}},
       R"({"kind":"sourcePart","part":"","partSha256":"","path":[2,10]})", 61},
      {Anchor{UnlocatedAnchor{"s", UnlocatedReason::ProvenanceUnavailable}},
       R"({"kind":"unlocated","story":"s","reason":"provenance-unavailable"})", 66},
      // Quotation mark and backslash take two bytes each; non-ASCII text counts its UTF-8 bytes.
      {paragraph("a\"b\\", "\xC3\xA9\xE2\x82\xAC"),
       "{\"kind\":\"paragraph\",\"story\":\"a\\\"b\\\\\",\"paraId\":\"\xC3\xA9\xE2\x82\xAC\"}", 54},
      {Anchor{TableAnchor{"hf:rId7", 4294967295}},
       R"({"kind":"table","story":"hf:rId7","tableIndex":4294967295})", 58},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(c.anchor), c.text);
    // Compared with the literal length and not with the size of the written text, so an error
    // shared by writer and counter would still show.
    EXPECT_EQ(c.anchor.json_len(), c.length) << c.text;
    expect_counts_agree(c.anchor);
  }
}

TEST(AnchorWriting, MarkdownAnchorPairsMarkerAndAnchor) {
  const MarkdownAnchor first{"docx-export:0", paragraph("body", "1A2B3C4D")};
  EXPECT_EQ(text_of(first),
            R"({"marker":"docx-export:0","anchor":{"kind":"paragraph","story":"body","paraId":"1A2B3C4D"}})");
  // The anchor takes 55 bytes and what surrounds it 36, of which the quoted marker is 15. The
  // marker ending in 10 has one more digit, hence 92 below.
  EXPECT_EQ(first.json_len(), 91u);
  const MarkdownAnchor eleventh{"docx-export:10", paragraph("body", "1A2B3C4D")};
  EXPECT_EQ(eleventh.json_len(), 92u);
}

// The expected text is the canonical form, with the kind first and positions as objects, even
// where the input used another order or an array.
struct AnchorReadCase {
  std::string_view input;
  std::string_view expect;  // the text written back, or "!" and the message
};

// Cases that read alike from JSON text and from buffered content.
TEST(AnchorReading, BothSources) {
  // Paragraph anchors ignore an unknown field, while ranges and their positions reject it. With
  // several fields missing, the first in the expected order is reported, so a bare paragraph kind
  // lacks `story`. A view may be a string or a map with one key whose value is null or an empty
  // map. Offsets must be integers that fit u32: 4294967295 is read, while 4294967296, -1 and 1.0
  // are refused. In array forms a length error counts only what follows the kind, so
  // ["paragraph","body"] has length 1.
  const AnchorReadCase cases[] = {
      {R"({"story":"body","paraId":"1A2B3C4D","kind":"paragraph"})",
       R"({"kind":"paragraph","story":"body","paraId":"1A2B3C4D"})"},
      {R"({"kind":"paragraph","story":"body"})", "!missing field `paraId`"},
      {R"({"kind":"paragraph"})", "!missing field `story`"},
      {R"({"story":"body"})", "!missing field `kind`"},
      {R"({"kind":"paragraph","kind":"table","story":"body","paraId":"x"})", "!duplicate field `kind`"},
      {R"({"kind":"paragraph","story":"body","story":"x","paraId":"x"})", "!duplicate field `story`"},
      {R"({"kind":"paragraph","story":"body","paraId":"1A2B3C4D","note":{"a":1}})",
       R"({"kind":"paragraph","story":"body","paraId":"1A2B3C4D"})"},
      {R"({"kind":"range","story":"body","start":["1A2B3C4D",0],"end":["1A2B3C4D",0],"view":"accepted","note":{"a":1}})",
       "!unknown field `note`, expected one of `story`, `start`, `end`, `view`"},
      {R"({"kind":"Range"})",
       "!unknown variant `Range`, expected one of `paragraph`, `range`, `table`, `control`, `sourcePart`, `unlocated`"},
      {R"({"kind":"control","controlId":"c1"})", "!missing field `story`"},
      {R"({"kind":"range","story":"body","start":["1A2B3C4D",0],"end":["1A2B3C4D",1]})",
       "!missing field `view`"},
      {R"({"kind":"range","story":"b","start":["p",0],"end":["p",1],"view":{"original":null}})",
       R"({"kind":"range","story":"b","start":{"paraId":"p","offset":0},"end":{"paraId":"p","offset":1},"view":"original"})"},
      {R"({"kind":"range","story":"b","start":["p",0],"end":["p",1],"view":"Original"})",
       "!unknown variant `Original`, expected `accepted` or `original`"},
      {R"({"kind":"range","story":"b","start":["p",0],"end":["p",1],"view":1})",
       "!invalid type: integer `1`, expected string or map"},
      {R"({"kind":"range","story":"b","start":["p",0],"end":["p",1],"view":null})",
       "!invalid type: null, expected string or map"},
      {R"({"kind":"range","story":"b","start":["p",0],"end":["p",1],"view":{}})",
       "!invalid value: map, expected map with a single key"},
      {R"({"kind":"range","story":"b","start":["p",0],"end":["p",1],"view":{"accepted":null,"original":null}})",
       "!invalid value: map, expected map with a single key"},
      {R"({"kind":"range","story":"b","start":["p",0],"end":["p",1],"view":{"original":{}}})",
       R"({"kind":"range","story":"b","start":{"paraId":"p","offset":0},"end":{"paraId":"p","offset":1},"view":"original"})"},
      {R"({"kind":"range","story":"b","start":["p",0],"end":["p",1],"view":{"original":1}})",
       "!invalid type: integer `1`, expected unit"},
      {R"({"kind":"range","story":"b","start":{"paraId":"1A2B3C4D","offset":3,"x":0},"end":["p",1],"view":"accepted"})",
       "!unknown field `x`, expected `paraId` or `offset`"},
      {R"({"kind":"range","story":"b","start":{"offset":3},"end":["p",1],"view":"accepted"})",
       "!missing field `paraId`"},
      {R"({"kind":"range","story":"b","start":{},"end":["p",1],"view":"accepted"})",
       "!missing field `paraId`"},
      {R"({"kind":"range","story":"b","start":["p"],"end":["p",1],"view":"accepted"})",
       "!invalid length 1, expected struct TextPosition with 2 elements"},
      {R"({"kind":"range","story":"b","start":["p",-1],"end":["p",1],"view":"accepted"})",
       "!invalid value: integer `-1`, expected u32"},
      {R"({"kind":"range","story":"b","start":["p",4294967296],"end":["p",1],"view":"accepted"})",
       "!invalid value: integer `4294967296`, expected u32"},
      {R"({"kind":"range","story":"b","start":["p",1.0],"end":["p",1],"view":"accepted"})",
       "!invalid type: floating point `1.0`, expected u32"},
      {R"({"kind":"range","story":"b","start":["p",4294967295],"end":["p",1],"view":"accepted"})",
       R"({"kind":"range","story":"b","start":{"paraId":"p","offset":4294967295},"end":{"paraId":"p","offset":1},"view":"accepted"})"},
      {R"({"kind":"paragraph","story":null,"paraId":"p"})", "!invalid type: null, expected a string"},
      {R"({"kind":"table","story":"b","tableIndex":"0"})", "!invalid type: string \"0\", expected u32"},
      {R"({"kind":"sourcePart","part":"word/comments.xml","partSha256":"ab","path":[]})",
       R"({"kind":"sourcePart","part":"word/comments.xml","partSha256":"ab","path":[]})"},
      {R"({"kind":"sourcePart","part":"p","partSha256":"ab","path":{}})",
       "!invalid type: map, expected a sequence"},
      {R"({"kind":"sourcePart","part":"p","partSha256":"ab","path":[1,-2]})",
       "!invalid value: integer `-2`, expected u32"},
      {R"({"kind":"unlocated","story":"s","reason":"Missing-story"})",
       "!unknown variant `Missing-story`, expected one of `duplicate-paragraph-id`, `story-too-large`, `missing-story`, `provenance-unavailable`"},
      {R"({"kind":"unlocated","story":"s","reason":{"missing-story":null}})",
       R"({"kind":"unlocated","story":"s","reason":"missing-story"})"},
      // Array forms: the kind first, then exactly the kind's fields.
      {R"(["paragraph","body","1A2B3C4D"])", R"({"kind":"paragraph","story":"body","paraId":"1A2B3C4D"})"},
      {R"(["paragraph","body"])", "!invalid length 1, expected struct variant Anchor::Paragraph with 2 elements"},
      {R"(["sourcePart","p"])", "!invalid length 1, expected struct variant Anchor::SourcePart with 3 elements"},
      {R"(["range","b",["p",0]])", "!invalid length 2, expected struct TextRange with 4 elements"},
      {R"(["paragraph","body","1A2B3C4D","x"])", "!invalid length 3, expected 2 elements in sequence"},
      {R"([])", "!missing field `kind`"},
      {R"(["range","b",["p",0],["p",2],"original"])",
       R"({"kind":"range","story":"b","start":{"paraId":"p","offset":0},"end":{"paraId":"p","offset":2},"view":"original"})"},
      {"null", "!invalid type: null, expected internally tagged enum Anchor"},
      {R"("paragraph")", "!invalid type: string \"paragraph\", expected internally tagged enum Anchor"},
  };
  // One expected string serves both sources because the outcome leaves out the position that
  // errors from text carry. The labels tell which source failed.
  for (const AnchorReadCase& c : cases) {
    EXPECT_EQ(outcome(from_text(c.input)), c.expect) << "text: " << c.input;
    EXPECT_EQ(outcome(from_buffered(c.input)), c.expect) << "buffered: " << c.input;
  }
}

// A kind given by its position is taken only from buffered content.
TEST(AnchorReading, KindPositionOnlyFromBufferedContent) {
  // Positions count from 0 in the order of the kinds listed in the unknown variant message: 1 is
  // range and 5 is unlocated. Text input takes the kind only by name, so the same object fails
  // there.
  const std::string_view range =
      R"({"kind":1,"story":"b","start":["p",0],"end":["p",1],"view":"accepted"})";
  EXPECT_EQ(outcome(from_text(range)), "!invalid type: integer `1`, expected variant identifier");
  EXPECT_EQ(outcome(from_buffered(range)),
            R"({"kind":"range","story":"b","start":{"paraId":"p","offset":0},"end":{"paraId":"p","offset":1},"view":"accepted"})");
  // There are six kinds, so 5 is the last valid position and 6 is refused as a value out of range,
  // not as a wrong type.
  EXPECT_EQ(outcome(from_buffered(R"({"kind":6,"story":"b"})")),
            "!invalid value: integer `6`, expected variant index 0 <= i < 6");
  // The array form takes a position as well: 5 selects unlocated, and the two strings after it are
  // the story and the reason.
  EXPECT_EQ(outcome(from_buffered(R"([5,"s","story-too-large"])")),
            R"({"kind":"unlocated","story":"s","reason":"story-too-large"})");
  // None of these can be a position. Even -1 is reported as a wrong type, unlike 6 above. The
  // middle of the message names the type found and so differs from case to case, which is why only
  // its start and end are compared.
  for (std::string_view kind : {"-1", "1.0", "true", "null", "[]", "{}"}) {
    const std::string input = "{\"kind\":" + std::string(kind) + "}";
    // Searching backwards from index 0 can match only at the start, so a result of 0 means that
    // the message begins with this text.
    EXPECT_EQ(outcome(from_buffered(input)).rfind("!invalid type: ", 0), 0u) << input;
    EXPECT_TRUE(outcome(from_buffered(input)).ends_with(", expected variant identifier")) << input;
  }
}

TEST(AnchorReading, TextErrorsCarryThePosition) {
  // The missing field is noticed at the closing brace. On the second line "story" with its
  // quotation marks takes 7 columns, the colon 1 and "body" 6, which puts the brace in column 15.
  auto failed = from_text("{\"kind\":\"paragraph\",\n\"story\":\"body\"}");
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().display(), "missing field `paraId` at line 2 column 15");
  auto buffered = from_buffered("{\"kind\":\"paragraph\",\n\"story\":\"body\"}");
  ASSERT_FALSE(buffered.has_value());
  // Buffered content no longer knows where it stood in the text, so the same error is shown
  // without a line and column.
  EXPECT_EQ(buffered.error().display(), "missing field `paraId`");
  // The object is complete and valid by itself; reading from text also requires that nothing but
  // white space follows it.
  EXPECT_EQ(outcome(from_text(R"({"kind":"table","story":"b","tableIndex":0} x)")),
            "!trailing characters");
}

}  // namespace
}  // namespace qo::structured
