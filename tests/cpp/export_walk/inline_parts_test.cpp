/*
 * Pins down how run attributes, text and source items become the inlines of an export. The
 * attribute tests hand one record to a helper and compare the marks, revision or link that comes
 * back. The text tests check where strings are cut and which neighbouring inlines join into one.
 * Only the last test goes through an ExportWalker, because building an inline from a source item
 * also leaves a byte count, diagnostics and an exclusion flag on the walker.
 */
#include "edit/export_walk/inline_parts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "story_fixture.h"

namespace {

using namespace qo::structured;
using qo::crdt::Any;
using qo::crdt::AnyMap;

FormattingMark underline(std::string style) { return FormattingMark{UnderlineMark{std::move(style)}}; }

TEST(FormattingMarks, RunFormattingRecordsGiveMarksInOrder) {
  struct Case {
    AnyMap formatting;
    std::vector<FormattingMark> marks;
  };
  // The vectors are compared element by element, so the order of marks counts: the last record
  // names hidden first, yet bold and subscript come before it. An underline is suppressed only by
  // a map whose style is "none"; an empty map or a bare text falls back to "single". A number
  // switches a mark off when it is 0, while the text "false" still switches it on. A vertAlign of
  // superscript wins over a subscript flag.
  const std::vector<Case> cases = {
      {{{"bold", Any::boolean(true)}, {"italic", Any::boolean(false)}}, {{BoldMark{}}}},
      {{{"underline", Any::map(AnyMap{{"style", Any::text("double")}})}}, {underline("double")}},
      {{{"underline", Any::map(AnyMap{{"style", Any::text("none")}})}}, {}},
      {{{"underline", Any::map(AnyMap{})}}, {underline("single")}},
      {{{"underline", Any::text("none")}}, {underline("single")}},
      {{{"vertAlign", Any::text("superscript")}, {"subscript", Any::boolean(true)}}, {{SuperscriptMark{}}}},
      {{{"vertAlign", Any::text("baseline")}}, {}},
      {{{"strike", Any::number(0)}}, {}},
      {{{"strike", Any::number(1)}}, {{StrikeMark{}}}},
      {{{"hidden", Any::text("false")}}, {{HiddenMark{}}}},
      {{{"hidden", Any::boolean(true)}, {"bold", Any::boolean(true)}, {"vertAlign", Any::text("subscript")}},
       {{BoldMark{}}, {SubscriptMark{}}, {HiddenMark{}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(formatting_marks(&c.formatting), c.marks);
  EXPECT_TRUE(formatting_marks(nullptr).empty());
}

TEST(RevisionFromAttribute, RecordsIdsAndMoves) {
  struct Case {
    Any value;
    bool insertion;
    Revision revision;
  };
  const auto none = std::nullopt;
  // Fields come from the nested "info" map when it is one, otherwise from the outer map. Without a
  // usable id the author is dropped too, as the author-only and NaN cases show. An empty text id
  // differs: the id is left out, but author and date survive. "revisionId" also serves as an id,
  // and a bare true gives a revision with no details.
  const std::vector<Case> cases = {
      {Any::map(AnyMap{{"info", Any::map(AnyMap{{"id", Any::integer(7)}, {"author", Any::text("A")},
                                                  {"date", Any::text("D")}})}}),
       true, {RevisionKind::Insertion, "7", "A", "D"}},
      {Any::map(AnyMap{{"id", Any::text("5")}, {"info", Any::boolean(true)}, {"author", Any::text("B")}}), false,
       {RevisionKind::Deletion, "5", "B", none}},
      {Any::map(AnyMap{{"author", Any::text("A")}}), true, {RevisionKind::Insertion, none, none, none}},
      {Any::map(AnyMap{{"id", Any::number(2.5)}}), true, {RevisionKind::Insertion, "2.5", none, none}},
      {Any::map(AnyMap{{"id", Any::number(std::nan(""))}, {"author", Any::text("A")}}), true,
       {RevisionKind::Insertion, none, none, none}},
      {Any::map(AnyMap{{"id", Any::text("")}, {"author", Any::text("A")}, {"date", Any::text("D")}}), true,
       {RevisionKind::Insertion, none, "A", "D"}},
      {Any::map(AnyMap{{"revisionId", Any::integer(3)}}), false, {RevisionKind::Deletion, "3", none, none}},
      {Any::boolean(true), true, {RevisionKind::Insertion, none, none, none}},
  };
  for (const auto& c : cases) EXPECT_EQ(revision_from_attribute(c.value, c.insertion, nullptr), c.revision);

  const Any moved = Any::map(AnyMap{{"id", Any::integer(9)}, {"author", Any::text("M")}});
  // A key joins kind, id, author and date with \x01, and absent fields stay empty. The first
  // literal is split because a hex escape takes in every hex digit after it, so an unbroken
  // "\x019" would be one character.
  const MoveKeys keys{std::string("del\x01" "9\x01M\x01"), std::string("ins\x01\x01\x01")};
  EXPECT_EQ(revision_from_attribute(moved, false, &keys).kind, RevisionKind::MoveFrom);
  EXPECT_EQ(revision_from_attribute(moved, false, nullptr).kind, RevisionKind::Deletion);
  // As an insertion the same record still carries id 9 and author M, so it does not match the
  // "ins" key with its empty fields. The empty map below does match it and becomes MoveTo.
  EXPECT_EQ(revision_from_attribute(moved, true, &keys).kind, RevisionKind::Insertion);
  EXPECT_EQ(revision_from_attribute(Any::map(AnyMap{}), true, &keys).kind, RevisionKind::MoveTo);
}

TEST(LinkFromAttribute, TextsAndMaps) {
  const Any href = Any::text("https://example.org");
  EXPECT_EQ(link_from_attribute(&href), (Link{"https://example.org", std::nullopt}));
  const Any empty = Any::text("");
  EXPECT_FALSE(link_from_attribute(&empty));
  // An integer is accepted as href inside a map and turned into text, while a bare number further
  // down is no link at all.
  const Any number_href = Any::map(AnyMap{{"href", Any::integer(5)}});
  EXPECT_EQ(link_from_attribute(&number_href), (Link{"5", std::nullopt}));
  // An empty tooltip is kept as a present, empty string, but an empty href cancels the link even
  // when a tooltip is there.
  const Any titled = Any::map(AnyMap{{"href", Any::text("h")}, {"tooltip", Any::text("")}});
  EXPECT_EQ(link_from_attribute(&titled), (Link{"h", std::string()}));
  const Any no_href = Any::map(AnyMap{{"href", Any::text("")}, {"tooltip", Any::text("t")}});
  EXPECT_FALSE(link_from_attribute(&no_href));
  const Any number = Any::number(1);
  EXPECT_FALSE(link_from_attribute(&number));
  EXPECT_FALSE(link_from_attribute(nullptr));
}

TEST(TextCuts, TabsAndSourceItemPositions) {
  // The pieces number one more than the tabs, and empty ones are kept, so a caller can put a tab
  // between each pair without losing one at either end.
  EXPECT_EQ(split_at_tabs("a\tb\t"), (std::vector<std::string_view>{"a", "b", ""}));
  EXPECT_EQ(split_at_tabs("\t"), (std::vector<std::string_view>{"", ""}));
  EXPECT_EQ(split_at_tabs(""), (std::vector<std::string_view>{""}));
  // A position past the end leaves the whole text on the left instead of failing.
  EXPECT_EQ(cut_text_at("abc", 5), (std::pair<std::string_view, std::string_view>{"abc", ""}));
  EXPECT_EQ(cut_text_at("abc", 0), (std::pair<std::string_view, std::string_view>{"", "abc"}));
  // A cut inside a character above U+FFFF falls after it.
  EXPECT_EQ(cut_text_at("\xF0\x9F\x98\x80z", 1), (std::pair<std::string_view, std::string_view>{"\xF0\x9F\x98\x80", "z"}));
}

// The default marks are a present but empty list, which is not the same as no list; the merge test
// below relies on that difference.
Inline text_at(std::string text, std::uint32_t start, std::uint32_t end, std::vector<FormattingMark> marks = {}) {
  return Inline{"", Anchor{TextRange{"body", {"P", start}, {"P", end}, RangeView::Accepted}}, std::move(marks),
                std::nullopt, {}, InlineKind{TextInline{std::move(text)}}};
}

TEST(CoalesceTextInlines, MergesTouchingEqualNeighbours) {
  // Each range starts where the one before it ends, so 0..1, 1..2 and 2..3 join into a single
  // 0..3.
  auto merged = coalesce_text_inlines({text_at("a", 0, 1), text_at("b", 1, 2), text_at("c", 2, 3)});
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0], text_at("abc", 0, 3));

  // The first range ends at 1 and the second starts at 2, so the gap keeps them apart. The tab
  // below fills that gap but still separates the texts.
  EXPECT_EQ(coalesce_text_inlines({text_at("a", 0, 1), text_at("b", 2, 3)}).size(), 2u);
  Inline tab{"", Anchor{TextRange{"body", {"P", 1}, {"P", 2}, RangeView::Accepted}}, std::vector<FormattingMark>{},
             std::nullopt, {}, InlineKind{TabInline{}}};
  EXPECT_EQ(coalesce_text_inlines({text_at("a", 0, 1), tab, text_at("b", 2, 3)}).size(), 3u);
  // The same two marks in another order do not count as equal, so the texts touch but stay
  // separate.
  const std::vector<FormattingMark> bold_italic{{BoldMark{}}, {ItalicMark{}}};
  const std::vector<FormattingMark> italic_bold{{ItalicMark{}}, {BoldMark{}}};
  EXPECT_EQ(coalesce_text_inlines({text_at("a", 0, 1, bold_italic), text_at("b", 1, 2, italic_bold)}).size(), 2u);
  Inline unmarked = text_at("b", 1, 2);
  unmarked.marks.reset();
  EXPECT_EQ(coalesce_text_inlines({text_at("a", 0, 1), unmarked}).size(), 2u);
  // A control anchor has no offsets to compare, so two texts with the same one merge and keep
  // their order.
  const Anchor control{ControlAnchor{"body", "c1"}};
  Inline first = text_at("a", 0, 1), second = text_at("b", 1, 2);
  first.anchor = second.anchor = control;
  auto controlled = coalesce_text_inlines({first, second});
  ASSERT_EQ(controlled.size(), 1u);
  EXPECT_EQ(std::get<TextInline>(controlled[0].kind.kind).text, "ab");
  first.anchor = text_at("a", 0, 1).anchor;
  second.anchor = text_at("b", 1, 2).anchor;
  // Only the date differs between these revisions, and that is enough to prevent a merge.
  first.revisions = {Revision{RevisionKind::Insertion, "1", "A", "2024"}};
  second.revisions = {Revision{RevisionKind::Insertion, "1", "A", "2025"}};
  EXPECT_EQ(coalesce_text_inlines({first, second}).size(), 2u);
}

TEST(SourceItemInline, BreaksFollowTheViewAndElementsWarn) {
  const Anchor anchor{ParagraphAnchor{"body", "P"}};
  // This revision takes the break out of the accepted view, which returns nothing and raises the
  // exclusion flag. The original view shows the break without a revision, and markup shows it with
  // one.
  const SourceItem moved_break{3, std::nullopt, SourceBreakItem{qo::seed::kPageBreak, qo::seed::BreakRevision{"1", "A", "D", 2}}};
  for (auto view : {RevisionView::Accepted, RevisionView::Original, RevisionView::Markup}) {
    const auto options = export_walk_test::normalized({.revision_view = view});
    // Each view gets a new walker, so the flag and byte count of one pass cannot affect the next.
    ExportWalker walker = make_export_walker(options);
    auto made = source_item_inline(walker, anchor, moved_break);
    if (view == RevisionView::Accepted) {
      EXPECT_FALSE(made.has_value());
      EXPECT_TRUE(walker.revision_content_excluded);
      continue;
    }
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(std::get<BreakInline>(made->kind.kind).break_type, BreakKind::Page);
    EXPECT_EQ(made->revisions.size(), view == RevisionView::Markup ? 1u : 0u);
    // With a single inline made, the pending count must equal its JSON length exactly.
    EXPECT_EQ(walker.pending_bytes, made->json_len());
  }
  const auto options = export_walk_test::normalized({.include_formatting = false});
  ExportWalker walker = make_export_walker(options);
  auto element = source_item_inline(walker, anchor, SourceItem{0, std::nullopt, SourceElementItem{"w:custom"}});
  ASSERT_TRUE(element.has_value());
  // Turning formatting off leaves the marks absent, not an empty list.
  EXPECT_FALSE(element->marks.has_value());
  EXPECT_EQ(std::get<UnsupportedInline>(element->kind.kind).element, "w:custom");
  EXPECT_EQ(walker.pending_diagnostics.at(0).message,
            "An inline w:custom is not represented in the export; it stays in the package.");
}

}  // namespace
