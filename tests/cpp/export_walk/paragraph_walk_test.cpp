/*
 * Builds small documents in memory, exports them and checks the resulting blocks, inlines, anchors
 * and diagnostics. Tests that need only a document and options go through export_body, which runs
 * the whole pass. Those that supply omitted source content, or look at the walker afterwards, call
 * walk_story themselves and must first push the story that receives the blocks. Text positions
 * count UTF-16 units, and the revision view decides which text and paragraphs are present at all.
 */
#include <gtest/gtest.h>

#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/export_pass.h"
#include "edit/export_walk/walk_session.h"
#include "edit/seed/seed_anchors.h"
#include "story_fixture.h"

namespace {

using namespace qo::structured;
using namespace export_walk_test;
using qo::edit::EditingDoc;

DocxStructuredContent export_body(EditingDoc& doc, ExportOptions given = {}) {
  const auto options = normalized(std::move(given));
  auto content = build_structured_content(doc, options, PassMode::Plain);
  // Without a source package every export opens with that notice; these tests read what follows.
  std::erase_if(content.diagnostics, [](const Diagnostic& diagnostic) {
    // Both the code and the start of the message must match, so any other ProvenanceUnavailable
    // diagnostic stays visible. With the notice gone, tests can index diagnostics from 0.
    return diagnostic.code == DiagnosticCode::ProvenanceUnavailable &&
           diagnostic.message.starts_with("The document was not opened from DOCX bytes");
  });
  return content;
}

// Headings and list items wrap their paragraph, so they are tried first; any other kind must be a
// plain paragraph, or std::get throws. The result refers into the block, so the exported content
// has to outlive it.
const std::vector<Inline>& inlines_of(const Block& block) {
  if (const auto* heading = std::get_if<HeadingBlock>(&block.kind.kind)) return heading->paragraph.inlines;
  if (const auto* item = std::get_if<ListItemBlock>(&block.kind.kind)) return item->paragraph.inlines;
  return std::get<ParagraphBlock>(block.kind.kind).paragraph.inlines;
}

Anchor range(std::string para, std::uint32_t start, std::uint32_t end, RangeView view = RangeView::Accepted) {
  // Braced initializers are evaluated from left to right, so the copy of para for the start is
  // made before the end moves it away.
  return Anchor{TextRange{"body", {para, start}, {std::move(para), end}, view}};
}

TEST(ParagraphInlines, TextAndTabsWithTheirRanges) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("1A2B3C4D", "a\tb"), plain_paragraph("E", "\xF0\x9F\x98\x80")});
  auto content = export_body(doc);
  const auto& first = inlines_of(content.stories[0].blocks[0]);
  ASSERT_EQ(first.size(), 3u);
  const std::vector<FormattingMark> none;
  // Ids are built from positions: story 0, block 0, inline 0. The tab takes one unit of its own,
  // so "a", tab and "b" cover 0..1, 1..2 and 2..3.
  EXPECT_EQ(first[0], (Inline{"s0.b0.i0", range("1A2B3C4D", 0, 1), none, std::nullopt, {}, InlineKind{TextInline{"a"}}}));
  EXPECT_EQ(first[1], (Inline{"s0.b0.i1", range("1A2B3C4D", 1, 2), none, std::nullopt, {}, InlineKind{TabInline{}}}));
  EXPECT_EQ(first[2], (Inline{"s0.b0.i2", range("1A2B3C4D", 2, 3), none, std::nullopt, {}, InlineKind{TextInline{"b"}}}));
  // This single character lies above U+FFFF and takes two UTF-16 units, hence the range 0..2.
  EXPECT_EQ(inlines_of(content.stories[0].blocks[1])[0].anchor, range("E", 0, 2));

  auto plain = export_body(doc, {.include_formatting = false});
  for (const auto& item : inlines_of(plain.stories[0].blocks[0])) EXPECT_FALSE(item.marks.has_value());
}

TEST(ParagraphInlines, AnInsertionInEachView) {
  EditingDoc doc;
  // The insertion is also bold, so with formatting on it differs from its neighbours by its marks
  // even where its revision is not shown.
  const AnyMap inserted{{"ins", Any::map(AnyMap{{"id", Any::integer(7)}, {"author", Any::text("A")},
                                                {"date", Any::text("2024-01-01T00:00:00Z")}})},
                        {"bold", Any::boolean(true)}};
  write_story(doc, "body", {Para{{text("a"), text("x", inserted), text("b")}, "P", {}, {}}});

  auto accepted = export_body(doc);
  // The bold insertion stays apart from its neighbours; without formatting the three merge.
  EXPECT_EQ(inlines_of(accepted.stories[0].blocks[0]).size(), 3u);
  auto merged = export_body(doc, {.include_formatting = false});
  const auto& one = inlines_of(merged.stories[0].blocks[0]);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(std::get<TextInline>(one[0].kind.kind).text, "axb");
  EXPECT_EQ(one[0].anchor, range("P", 0, 3));
  EXPECT_TRUE(one[0].revisions.empty());

  // Without the inserted "x", the remaining "a" and "b" touch and merge. Their range counts in the
  // original text, so it is 0..2 and not the 0..3 of the accepted view, and the anchor says which
  // view it belongs to.
  auto original = export_body(doc, {.revision_view = RevisionView::Original, .include_formatting = false});
  const auto& kept = inlines_of(original.stories[0].blocks[0]);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(std::get<TextInline>(kept[0].kind.kind).text, "ab");
  EXPECT_EQ(kept[0].anchor, range("P", 0, 2, RangeView::Original));
  EXPECT_EQ(original.diagnostics.back().message, "Pending insertions are excluded from the original view.");

  auto markup = export_body(doc, {.revision_view = RevisionView::Markup, .include_formatting = false});
  const auto& marked = inlines_of(markup.stories[0].blocks[0]);
  // Formatting is off here, so the revision alone keeps "x" apart from "a" and "b". Its anchor
  // still counts in accepted positions, 1..2.
  ASSERT_EQ(marked.size(), 3u);
  EXPECT_EQ(marked[1].revisions,
            (std::vector<Revision>{{RevisionKind::Insertion, "7", "A", "2024-01-01T00:00:00Z"}}));
  EXPECT_EQ(marked[1].anchor, range("P", 1, 2));
}

TEST(ParagraphInlines, FieldResultTextIsCarriedToItsField) {
  EditingDoc doc;
  // The id ties a text to the field whose resultProjection has the same id, and the index names
  // the result position it fills. The text with index -1 fills none and disappears from the
  // output.
  const AnyMap result{{"fieldResult", Any::map(AnyMap{{"id", Any::integer(4)}, {"index", Any::integer(1)}})}};
  const AnyMap dropped{{"fieldResult", Any::map(AnyMap{{"id", Any::integer(4)}, {"index", Any::integer(-1)}})}};
  // The record holds two result entries: a run with "x" at position 0 and a hyperlink without
  // content at position 1.
  const std::string record = R"({"type":"complexField","fieldResult":[)"
                             R"({"type":"run","content":[{"type":"text","text":"x"}]},{"type":"hyperlink"}]})";
  write_story(doc, "body",
              {Para{{text("a"), text("r", result), text("z", dropped),
                     embed("field", {{"resultProjection", Any::map(AnyMap{{"id", Any::integer(4)}})},
                                     {"fieldData", Any::text(record)}})},
                    "P", {}, {}}});
  // The walk is set up by hand because the last check reads inline_carry, which export_body does
  // not expose.
  const auto options = normalized();
  ExportWalker walker = make_export_walker(options);
  walker.content.stories.push_back(ExportStory{"body"});
  SessionContext session(doc);
  walk_story(walker, session, "body", nullptr, std::nullopt, std::nullopt);
  const auto& inlines = inlines_of(walker.content.stories[0].blocks[0]);
  // Neither "r" nor "z" may remain as an inline of the paragraph; only "a" and the field are left.
  ASSERT_EQ(inlines.size(), 2u);
  EXPECT_EQ(std::get<TextInline>(inlines[0].kind.kind).text, "a");
  // The field takes the carried text "r" in place of the hyperlink at result position 1.
  const auto& field = std::get<FieldInline>(inlines[1].kind.kind);
  const auto& shown = std::get<InlineResult>(field.cached_result->kind).inlines;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(std::get<TextInline>(shown[0].kind.kind).text, "x");
  EXPECT_EQ(std::get<TextInline>(shown[1].kind.kind).text, "r");
  // Inlines inside a result have no range of their own and share the anchor of their field.
  EXPECT_EQ(shown[0].anchor, inlines[1].anchor);
  EXPECT_EQ(shown[1].anchor, inlines[1].anchor);
  // Carried text must be used up by the end of the walk, so that none is left waiting for a later
  // field.
  EXPECT_FALSE(walker.inline_carry.has_value());
}

TEST(ParagraphBlocks, ListsAndHeadings) {
  EditingDoc doc;
  // The id and level are passed as Any so that cases can mix integers with text; "B" gives its id
  // as the text "7".
  auto numbered = [](Any num_id, Any level) {
    return AnyMap{{"numPr", Any::map(AnyMap{{"numId", std::move(num_id)}, {"ilvl", std::move(level)}})},
                  {"listNumFmt", Any::text("decimal")},
                  {"listMarker", Any::text("%1.")}};
  };
  AnyMap heading_item = numbered(Any::integer(3), Any::integer(0));
  heading_item.set("pStyle", Any::text("heading4"));
  write_story(doc, "body",
              {Para{{}, "A", numbered(Any::integer(0), Any::integer(0)), {}},
               Para{{}, "B", numbered(Any::text("7"), Any::integer(9)), {}},
               Para{{}, "C", numbered(Any::integer(5), Any::integer(0)), {}},
               Para{{}, "D", numbered(Any::integer(5), Any::integer(0)), {}},
               Para{{}, "E", numbered(Any::integer(5), Any::integer(0)), {}},
               Para{{}, "F", {{"pStyle", Any::text("heading4")}}, {}},
               Para{{}, "G", heading_item, {}}});
  auto content = export_body(doc);
  const auto& blocks = content.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 7u);
  EXPECT_TRUE(std::holds_alternative<ParagraphBlock>(blocks[0].kind.kind));
  // Level 9 is clamped to 8 and the item stays a list item, but its format is empty and its marker
  // absent. The warning reports the level as it was given.
  const auto& out_of_range = *std::get<ListItemBlock>(blocks[1].kind.kind).list;
  EXPECT_EQ(out_of_range.num_id, "7");
  EXPECT_EQ(out_of_range.level, 8u);
  EXPECT_EQ(out_of_range.format, "");
  EXPECT_FALSE(out_of_range.marker.has_value());
  EXPECT_EQ(content.diagnostics.at(0),
            (Diagnostic{DiagnosticCode::UnsupportedNumbering, Severity::Warning, Anchor{ParagraphAnchor{"body", "B"}},
                        "Numbering level 9 is outside 0..8, so the marker is unresolved."}));
  // C, D and E share id 5 and count up together: block 2 shows "1.", block 3 "2." and block 4
  // "3.". The "%1." pattern is replaced by the counter of the first level.
  for (std::size_t i = 2; i < 5; ++i) {
    const auto& list = *std::get<ListItemBlock>(blocks[i].kind.kind).list;
    EXPECT_EQ(list.format, "decimal");
    EXPECT_EQ(list.marker, std::to_string(i - 1) + ".");
  }
  const auto& heading = std::get<HeadingBlock>(blocks[5].kind.kind).heading;
  // The style heading4 gives 3, one less than its number, and the source records which style id
  // decided it.
  EXPECT_EQ(heading, (HeadingInfo{3, OutlineSource{BuiltinStyleIdOutline{"heading4"}}}));
  // Numbering takes precedence over the heading style for the kind of block: "G" is a list item
  // that carries the same heading information as "F".
  const auto& listed_heading = std::get<ListItemBlock>(blocks[6].kind.kind);
  EXPECT_EQ(listed_heading.heading, heading);
}

TEST(ParagraphBlocks, ASectionBreakFollowsTheParagraphEndingASection) {
  EditingDoc doc;
  write_story(doc, "body",
              {Para{{}, "A", {{"sectionBreakType", Any::text("nextPage")}}, {}},
               Para{{}, "B", {{"sectPr", Any::map(AnyMap{{"sectionStart", Any::text("continuous")}})}}, {}},
               plain_paragraph("C")});
  auto content = export_body(doc);
  const auto& blocks = content.stories[0].blocks;
  // Three paragraphs give five blocks, because a break is added after "A" and after "B".
  ASSERT_EQ(blocks.size(), 5u);
  // A break takes its kind from the section that follows it. The break after "A" is therefore
  // Continuous, as recorded on "B", though "A" itself says nextPage. The section after "B" has no
  // record here and gets NextPage. The break is anchored to the paragraph it follows.
  EXPECT_EQ(blocks[1], (Block{"s0.b1", Anchor{ParagraphAnchor{"body", "A"}},
                              BlockKind{SectionBreakBlock{1, SectionBreakKind::Continuous}}}));
  EXPECT_EQ(std::get<SectionBreakBlock>(blocks[3].kind.kind), (SectionBreakBlock{2, SectionBreakKind::NextPage}));
}

TEST(ParagraphBlocks, ADeletedParagraphMarkInEachView) {
  EditingDoc doc;
  // The deletion is on the paragraph mark and not on the text. Accepting it would join "A" with
  // "B".
  const AnyMap deleted{{"del", Any::map(AnyMap{{"id", Any::integer(1)}})}};
  write_story(doc, "body", {Para{{text("a")}, "A", {}, deleted}, plain_paragraph("B", "b"), plain_paragraph("C", "c")});
  auto accepted = export_body(doc);
  const auto& blocks = accepted.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 3u);
  // Both paragraphs touched by the lost boundary become unsupported blocks, each with its own
  // diagnostic, while "C" is unaffected.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(std::get<UnsupportedBlock>(blocks[i].kind.kind).element, "w:p");
    EXPECT_EQ(accepted.diagnostics[i].message,
              "A tracked paragraph-mark change moves this paragraph's boundaries, which this view cannot "
              "reconstruct.");
  }
  EXPECT_TRUE(std::holds_alternative<ParagraphBlock>(blocks[2].kind.kind));
  // In the original view the mark still exists, so the boundaries hold and all the paragraphs
  // export normally.
  auto original = export_body(doc, {.revision_view = RevisionView::Original});
  for (const auto& block : original.stories[0].blocks) EXPECT_TRUE(std::holds_alternative<ParagraphBlock>(block.kind.kind));
}

TEST(ParagraphBlocks, TrackedPropertyChangesInTheRevisionViews) {
  EditingDoc doc;
  const auto change = [](AnyMap previous) {
    return Any::array({Any::map(AnyMap{{"previousFormatting", Any::map(std::move(previous))}})});
  };
  write_story(doc, "body",
              {Para{{}, "A", {{"pStyle", Any::text("S")}, {"pPrChange", Any::array({Any::map(AnyMap{})})}}, {}},
               Para{{}, "B", {{"pPrChange", change({{"spacing", Any::integer(1)}})}}, {}},
               Para{{}, "C", {{"pPrChange", change({{"numPr", Any::map(AnyMap{{"numId", Any::integer(2)}})}})}}, {}}});
  auto accepted = export_body(doc);
  // The accepted view needs only the current properties, so recorded changes cause no diagnostics
  // there.
  EXPECT_TRUE(accepted.diagnostics.empty());
  for (auto view : {RevisionView::Original, RevisionView::Markup}) {
    auto content = export_body(doc, {.revision_view = view});
    const auto& blocks = content.stories[0].blocks;
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<UnsupportedBlock>(blocks[0].kind.kind));
    EXPECT_TRUE(std::holds_alternative<ParagraphBlock>(blocks[1].kind.kind));
    EXPECT_TRUE(std::holds_alternative<UnsupportedBlock>(blocks[2].kind.kind));
    ASSERT_EQ(content.diagnostics.size(), 2u);
    EXPECT_EQ(content.diagnostics[0].message,
              "A tracked paragraph formatting change records no earlier properties, so the paragraph's earlier "
              "style cannot be reconstructed.");
    EXPECT_EQ(content.diagnostics[1].message,
              "A tracked paragraph formatting change alters this paragraph's numbering, which this view cannot "
              "reconstruct.");
  }
}

TEST(OmittedBlocks, PlacedBeforeTheNextPresentBlockOrReported) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("A"), plain_paragraph("B")});
  auto session_source = std::make_shared<StorySession>();
  auto& tables = session_source->omitted_source;
  // The two tables work together: each empty entry in block_ids stands for an omitted block and
  // takes the next name from this list. The source order is thus A, x:before, B, x:after.
  tables.raw_xml_names["body"] = {"x:before", "x:after"};
  tables.block_ids["body"] = {std::string("A"), std::nullopt, std::string("B"), std::nullopt};
  const Anchor source{SourcePartAnchor{"word/document.xml", "00", {0, 1}}};
  // Anchors follow the order of the names: x:before has a source position and x:after has none.
  session_source->omitted_block_anchors["body"] = {source, std::nullopt};
  const auto options = normalized();
  ExportWalker walker = make_export_walker(options);
  walker.content.stories.push_back(ExportStory{"body"});
  SessionContext session(doc);
  walk_story(walker, session, "body", session_source, std::nullopt, std::nullopt);
  const auto& blocks = walker.content.stories[0].blocks;
  // The block x:before goes in front of "B", the next present block. Nothing present follows
  // x:after, so it gets no block and is only reported.
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1], (Block{"s0.b1", source, BlockKind{UnsupportedBlock{"x:before"}}}));
  const auto& diagnostics = walker.content.diagnostics;
  ASSERT_EQ(diagnostics.size(), 2u);
  // The report of the unplaced block comes first, ahead of the warning for the block that was
  // placed.
  EXPECT_EQ(diagnostics[0].message, "A x:after block of story body lost every block after it, so its position is unknown.");
  EXPECT_EQ(diagnostics[1], (Diagnostic{DiagnosticCode::UnsupportedContent, Severity::Warning, source,
                                        "A x:before block is not represented in the export."}));
}

}  // namespace

namespace {

// A walk of the body with the omitted content of a seeded session whose positions are resolved
// in `doc`.
std::vector<Block> walk_with_tables(EditingDoc& doc, std::shared_ptr<StorySession> session_source) {
  // Positions must be resolved against the document as already written and before the walk reads
  // them, so callers fill both the story and the tables first.
  qo::seed::resolve_seed_anchors(session_source->omitted_source, doc);
  const auto options = normalized();
  ExportWalker walker = make_export_walker(options);
  walker.content.stories.push_back(ExportStory{"body"});
  SessionContext session(doc);
  walk_story(walker, session, "body", session_source, std::nullopt, std::nullopt);
  // The blocks are copied out because the walker ends with this function.
  return walker.content.stories[0].blocks;
}

// The offset counts from the start of the body, not of the paragraph. The two agree for the first
// paragraph only.
qo::seed::MarkerRecord marker_at(std::uint32_t offset, std::string paragraph) {
  qo::seed::MarkerRecord marker;
  marker.position = {std::nullopt, "body", offset};
  marker.paragraph_id = std::move(paragraph);
  return marker;
}

TEST(SourceItems, AnElementCutsItsChunkAndABreakTakesItsEmbed) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("A", "abcd"), Para{{embed("pageBreak"), text("e")}, "B", {}, {}}});
  auto session_source = std::make_shared<StorySession>();
  auto& tables = session_source->omitted_source;
  // Offset 2 lies in the middle of "abcd", so the element splits the text into "ab" and "cd".
  auto element = marker_at(2, "A");
  element.marker = "w:custom";
  tables.markers.push_back(element);
  auto page_break = marker_at(4, "A");
  page_break.break_record = qo::seed::BreakRecord{};
  // The 0 selects the first entry of break_positions, which is added below.
  page_break.placement = qo::seed::PlacedAtBreak{0};
  tables.markers.push_back(page_break);
  // Offset 5 is where the embed of "B" sits: four units for "abcd" and one for the end of the
  // paragraph. The entry still names "A", the paragraph the break belongs to.
  tables.break_positions.push_back({{std::nullopt, "body", 5}, "A"});
  auto blocks = walk_with_tables(doc, session_source);
  ASSERT_EQ(blocks.size(), 2u);
  const auto& inlines = inlines_of(blocks[0]);
  // Expected in order are "ab", the element, "cd" and the break, which appears in "A" although its
  // embed was written in "B".
  ASSERT_EQ(inlines.size(), 4u);
  EXPECT_EQ(std::get<TextInline>(inlines[0].kind.kind).text, "ab");
  EXPECT_EQ(std::get<UnsupportedInline>(inlines[1].kind.kind).element, "w:custom");
  EXPECT_EQ(std::get<TextInline>(inlines[2].kind.kind).text, "cd");
  // The element takes up no text position, so "cd" continues at 2 where "ab" ended.
  EXPECT_EQ(inlines[2].anchor, range("A", 2, 4));
  EXPECT_EQ(std::get<BreakInline>(inlines[3].kind.kind).break_type, BreakKind::Page);
  EXPECT_TRUE(std::holds_alternative<ParagraphBlock>(blocks[1].kind.kind));
}

}  // namespace
