// Inlines and cached field results: written forms and counts, and reading from buffered content.
#include "edit/structured/inline.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "edit/structured/block.h"
#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::outcome;
using testing::read_buffered;
using testing::text_of;

// The written form of the anchor that make() puts in each inline. The two must be changed
// together, as the expected texts and lengths are built from this one.
constexpr std::string_view kInlineAnchor = R"({"kind":"paragraph","story":"body","paraId":"1A2B3C4D"})";

// Builds an inline with fixed common values around the given kind. The default is an empty list of
// marks, written as [], while std::nullopt is written as null; the two stay distinct when read
// back.
Inline make(InlineKind kind, std::optional<std::vector<FormattingMark>> marks = std::vector<FormattingMark>{}) {
  return Inline{"i1", Anchor{ParagraphAnchor{"body", "1A2B3C4D"}}, std::move(marks), std::nullopt, {}, std::move(kind)};
}

// An inline object: the common keys with `marks`, then `rest`.
std::string inline_text(std::string_view rest, std::string_view marks = "[]") {
  // The rest must begin with its own comma, since it is joined straight after the revisions. The
  // default for marks matches that of make(), so a test that passes std::nullopt there has to pass
  // "null" here.
  return R"({"id":"i1","anchor":)" + std::string(kInlineAnchor) + R"(,"marks":)" + std::string(marks) +
         R"(,"link":null,"revisions":[])" + std::string(rest) + "}";
}

// Goes through buffered content, so the result carries either the inline or the first error met in
// parsing or reading.
json::Result<Inline> read_inline(std::string_view text) {
  return read_buffered(text, [](const json::Content& c) { return Inline::deserialize(c); });
}

TEST(InlineWriting, KindsAndCounts) {
  // Lengths are given as a fixed part plus the anchor's size, so the numbers below count
  // everything but the anchor.
  const std::uint64_t anchor = kInlineAnchor.size();
  const Inline tab = make({TabInline{}}, std::nullopt);
  EXPECT_EQ(text_of(tab), inline_text(R"(,"kind":"tab")", "null"));
  // The 74 is 20 for the opening brace, id and anchor key, 13 for null marks, 12 for the link, 15
  // for the revisions, 13 for the kind and 1 for the closing brace.
  EXPECT_EQ(tab.json_len(), 74 + anchor);
  const Inline text = make({TextInline{"a\"b"}});
  EXPECT_EQ(text_of(text), inline_text(R"(,"kind":"text","text":"a\"b")"));
  // 13 more than the tab: empty marks save 2, the kind's name is one longer, and the text member
  // with its leading comma takes 14, the inner quote counting as two characters.
  EXPECT_EQ(text.json_len(), 87 + anchor);
  EXPECT_EQ(text_of(make({ImageInline{}})),
            inline_text(R"(,"kind":"image","altText":null,"relationshipId":null,"part":null,"externalTarget":null)"));
  // A default CachedResult is the missing one and is still written as an object, never left out or
  // null.
  EXPECT_EQ(text_of(make({FieldInline{"PAGE", " PAGE ", CachedResult{}, true, false}})),
            inline_text(R"(,"kind":"field","fieldType":"PAGE","instruction":" PAGE ","cachedResult":{"kind":"missing"},"dirty":true,"locked":false)"));
  EXPECT_EQ(CachedResult{}.json_len(), 18u);
  EXPECT_EQ(text_of(make({NoteReferenceInline{NoteKind::Endnote, "2", std::nullopt}})),
            inline_text(R"(,"kind":"noteReference","noteKind":"endnote","noteId":"2","story":null)"));

  // Every kind, with marks, a link, revisions, nested controls and results, counts as written
  // and reads back equal.
  Inline full = make({TextInline{"\x01\\/\x7F\xF0\x9F\x98\x80"}}, std::vector<FormattingMark>{{BoldMark{}}, {UnderlineMark{"double"}}});
  // The link and revisions are set before inner_control takes in this inline, so the nested copies
  // carry them too.
  full.link = Link{"https://example.invalid/\"q\"", std::nullopt};
  full.revisions = {Revision{RevisionKind::Insertion, "1", "A", std::nullopt}};
  // Nesting grows step by step: a control around the full inline, then a paragraph block around
  // that control. The field results and the outer control below reuse these, which sends the
  // counters and readers through inlines inside blocks inside inlines.
  const Inline inner_control = make({ControlInline{ControlMetadata{"c2", "7", "plainText", "", std::nullopt, "x", true, true}, {full}}});
  const Block result_block{"b", Anchor{ParagraphAnchor{"body", "1"}}, {ParagraphBlock{{"S", {inner_control}}}}};
  const InlineKind kinds[] = {
      {TabInline{}},
      {BreakInline{BreakKind::Page}},
      {NoteReferenceInline{NoteKind::Footnote, "1", "fn:1"}},
      {CommentReferenceInline{"4", "comment:4"}},
      {CommentReferenceInline{"5", std::nullopt}},
      {FieldInline{"REF", "REF x \\h", {InlineResult{{full, inner_control}}}, false, true}},
      {FieldInline{"TOC", "TOC", {BlocksResult{{result_block}}}, false, false}},
      {ImageInline{"alt", "rId1", "word/media/a.png", std::nullopt}},
      {ControlInline{ControlMetadata{"c1", std::nullopt, "richText", std::nullopt, "A", std::nullopt, false, false}, {inner_control}}},
      {UnsupportedInline{"m:oMath", "x\ty"}},
  };
  for (const InlineKind& kind : kinds) {
    // Three shapes per kind: empty marks, null marks, and the full inline, which stays a text
    // inline whatever the kind.
    for (const Inline& item : {make(kind), make(kind, std::nullopt), full}) {
      expect_counts_agree(item);
      auto back = read_inline(text_of(item));
      ASSERT_TRUE(back.has_value()) << back.error().message << " in " << text_of(item);
      EXPECT_EQ(*back, item);
    }
    // The kind alone reads from the whole inline's object, passing its common keys over.
    auto content = json::parse_content(text_of(make(kind)));
    // Stops here on a parse failure, because the next line uses the content's root.
    ASSERT_TRUE(content.has_value());
    auto kind_back = InlineKind::deserialize(content->root());
    ASSERT_TRUE(kind_back.has_value()) << kind_back.error().message << " in " << text_of(make(kind));
    EXPECT_EQ(*kind_back, kind);
  }
}

TEST(InlineReading, Cases) {
  // Holds the id and anchor without braces, so each case can add, repeat or omit keys after them.
  // Marks and link are absent, which is why the accepted cases expect null marks instead of the
  // empty list inline_text() would write by default.
  const std::string common = R"("id":"i1","anchor":)" + std::string(kInlineAnchor);
  // The kind decides which further keys are needed. Index 2 means break, so without a breakType it
  // fails on that key, and a stray text beside it is skipped. Absent optional keys, such as a
  // note's story or a control's tag, come back as null, but a boolean may be neither absent nor
  // null. Errors inside nested inlines surface with their own message. An inline has no array
  // form, unlike marks, links and revisions.
  const struct {
    std::string input;
    std::string expect;
  } cases[] = {
      // Optional common keys may be missing; "revisions" may not, and is looked for before the kind.
      {"{" + common + R"(,"revisions":[],"kind":"text","text":"t"})", inline_text(R"(,"kind":"text","text":"t")", "null")},
      {"{" + common + "}", "!missing field `revisions`"},
      {R"({"revisions":[],"kind":"tab"})", "!missing field `id`"},
      {"{" + common + R"(,"revisions":null,"kind":"tab"})", "!invalid type: null, expected a sequence"},
      {"{" + common + R"(,"id":"x","revisions":[],"kind":"tab"})", "!duplicate field `id`"},
      {"{" + common + R"(,"revisions":[],"kind":"tab","kind":"tab"})", "!duplicate field `kind`"},
      {"{" + common + R"(,"revisions":[]})", "!missing field `kind`"},
      {"{" + common + R"(,"revisions":[],"kind":"Text"})",
       "!unknown variant `Text`, expected one of `text`, `tab`, `break`, `noteReference`, `commentReference`, "
       "`field`, `image`, `contentControl`, `unsupported`"},
      {"{" + common + R"(,"revisions":[],"kind":2})", "!missing field `breakType`"},
      {"{" + common + R"(,"revisions":[],"kind":2,"breakType":"line","text":"x"})",
       inline_text(R"(,"kind":"break","breakType":"line")", "null")},
      {"{" + common + R"(,"revisions":[],"kind":9})", "!invalid value: integer `9`, expected variant index 0 <= i < 9"},
      {"{" + common + R"(,"revisions":[],"kind":-1})", "!invalid type: integer `-1`, expected variant identifier"},
      {"{" + common + R"(,"revisions":[],"kind":"tab","text":"x","other":{}})", inline_text(R"(,"kind":"tab")", "null")},
      {"{" + common + R"(,"revisions":[],"kind":"text","breakType":"page"})", "!missing field `text`"},
      {"{" + common + R"(,"marks":null,"link":null,"revisions":[],"kind":"image"})",
       inline_text(R"(,"kind":"image","altText":null,"relationshipId":null,"part":null,"externalTarget":null)", "null")},
      {"{" + common + R"(,"revisions":[],"kind":"field","fieldType":"x","instruction":"y","dirty":true,"locked":true})",
       "!missing field `cachedResult`"},
      {"{" + common + R"(,"revisions":[],"kind":"field","fieldType":"x","instruction":"y","cachedResult":{"kind":"missing"},"dirty":true})",
       "!missing field `locked`"},
      {"{" + common + R"(,"revisions":[],"kind":"field","fieldType":"x","instruction":"y","cachedResult":{"kind":"missing"},"dirty":null,"locked":true})",
       "!invalid type: null, expected a boolean"},
      {"{" + common + R"(,"revisions":[],"kind":"noteReference","noteKind":"footnote","noteId":"1"})",
       inline_text(R"(,"kind":"noteReference","noteKind":"footnote","noteId":"1","story":null)", "null")},
      {"{" + common + R"(,"revisions":[],"kind":"noteReference","noteKind":"footnote"})", "!missing field `noteId`"},
      {"{" + common + R"(,"revisions":[],"kind":"noteReference"})", "!missing field `noteKind`"},
      {"{" + common + R"(,"revisions":[],"kind":"contentControl","control":{"controlId":"c","controlType":"x","showingPlaceholder":false,"dataBound":false},"inlines":[]})",
       inline_text(R"(,"kind":"contentControl","control":{"controlId":"c","ooxmlId":null,"controlType":"x","tag":null,"alias":null,"lock":null,"showingPlaceholder":false,"dataBound":false},"inlines":[])", "null")},
      {"{" + common + R"(,"revisions":[],"kind":"contentControl","control":{"controlId":"c","controlType":"x","showingPlaceholder":false,"dataBound":false},"inlines":{}})",
       "!invalid type: map, expected a sequence"},
      {"{" + common + R"(,"revisions":[],"kind":"contentControl","control":{"controlId":"c","controlType":"x","showingPlaceholder":false,"dataBound":false},"inlines":["x"]})",
       "!invalid type: string \"x\", expected struct Inline"},
      {"{" + common + R"(,"revisions":[],"kind":"unsupported"})", "!missing field `element`"},
      {"[]", "!invalid type: sequence, expected struct Inline"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(read_inline(c.input)), c.expect) << c.input;
}

TEST(CachedResultReading, Cases) {
  // Reduces a read to one string, so accepted and refused inputs can share a table.
  auto read = [](std::string_view text) {
    return outcome(read_buffered(text, [](const json::Content& c) { return CachedResult::deserialize(c); }));
  };
  // Members belonging to another kind are not looked into: the 1 under "inlines" is no valid
  // inline, yet a missing result accepts it. For the inline kind the same key is required and may
  // not be repeated. Index 2 selects blocks and 3 is out of range. In the array form the length
  // again leaves out the leading kind, so a lone "blocks" is reported as length 0, and a bare
  // string is refused even for the missing kind.
  const struct {
    std::string_view input;
    std::string_view expect;
  } cases[] = {
      {R"({"kind":"missing","inlines":[1]})", R"({"kind":"missing"})"},
      {R"({"kind":"inline"})", "!missing field `inlines`"},
      {R"({"kind":"inline","inlines":[],"inlines":[]})", "!duplicate field `inlines`"},
      {R"({"kind":2,"blocks":[]})", R"({"kind":"blocks","blocks":[]})"},
      {R"({"kind":3,"blocks":[]})", "!invalid value: integer `3`, expected variant index 0 <= i < 3"},
      {R"({"kind":"Inline"})", "!unknown variant `Inline`, expected one of `missing`, `inline`, `blocks`"},
      {R"({"blocks":[]})", "!missing field `kind`"},
      {R"({"kind":"missing","kind":"missing"})", "!duplicate field `kind`"},
      {R"({"kind":null})", "!invalid type: null, expected variant identifier"},
      {R"(["inline"])", "!invalid length 0, expected struct variant CachedResult::Inline with 1 element"},
      {R"(["blocks"])", "!invalid length 0, expected struct variant CachedResult::Blocks with 1 element"},
      {R"(["blocks",[]])", R"({"kind":"blocks","blocks":[]})"},
      {R"(["missing"])", R"({"kind":"missing"})"},
      {R"([])", "!missing field `kind`"},
      {R"("missing")", "!invalid type: string \"missing\", expected internally tagged enum CachedResult"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.input), c.expect) << c.input;
}

}  // namespace
}  // namespace qo::structured
