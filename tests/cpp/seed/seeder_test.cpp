/*
 * Checks the small steps of seeding one at a time: block ids, story lengths, probes over parsed
 * JSON, colour arithmetic, comment records, field chunks and the styles a Seeder keeps. The usual
 * path is to parse a literal with J, hand the value to one function and compare the result as
 * compact JSON text. Object keys come out sorted in that text, so an expected string need not
 * follow the key order of its input. State matters in three places: the block counters shared
 * along one list, the count a story remembers between length calls, and the resolved styles held
 * by one seeder.
 */
#include "edit/seed/seeder.h"

#include <gtest/gtest.h>

#include "edit/seed/formatting_overlay.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/seeding_helpers.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::text_of;

// Gives the ids of a list of blocks in order, with "-" where a block has none. One BlockCounters
// serves the whole list, so a positional id depends on the blocks before it.
std::vector<std::string> ids_of(const char* blocks, std::string_view story = "body") {
  BlockCounters counters;
  std::vector<std::string> ids;
  // Named so that the parsed list outlives the loop; a temporary in the loop header could end
  // before the first pass.
  const Value list = J(blocks);
  for (const Value& block : list.as_array()) ids.push_back(seed_block_id(block, story, counters).value_or("-"));
  return ids;
}

TEST(Seeder, BlockIds) {
  using Ids = std::vector<std::string>;
  // The first paragraph advances the paragraph counter although it uses its own paraId, so the
  // repeated one becomes p1, not p0.
  EXPECT_EQ(ids_of(R"([{"type":"paragraph","paraId":"A"},{"type":"paragraph","paraId":"A","repeatedParaId":true}])"),
            (Ids{"A", "body:p1"}));
  // repeatedParaId is judged by truthiness: 0 and "" leave the paraId in use, while an empty array
  // counts as set and sends the fourth paragraph to its position, p3.
  EXPECT_EQ(ids_of(R"([{"type":"paragraph","paraId":"A"},{"type":"paragraph","paraId":"A","repeatedParaId":0},
                       {"type":"paragraph","paraId":"A","repeatedParaId":""},{"type":"paragraph","paraId":"A","repeatedParaId":[]}])"),
            (Ids{"A", "A", "A", "body:p3"}));
  // Tables, paragraphs and other blocks count separately, so the table between the two paragraphs
  // does not move the second one past p1.
  EXPECT_EQ(ids_of(R"([{"type":"paragraph","paraId":"A"},{"type":"table"},{"type":"paragraph"},{"type":"blockSdt"}])", "s"),
            (Ids{"A", "s:t0", "s:p1", "s:sdt0"}));
  // Raw XML gets no id and uses up no number, and an empty paraId counts as missing. The bare 5
  // and the empty object both fall into the sdt numbering.
  EXPECT_EQ(ids_of(R"([{"type":"paragraph"},{"type":"rawXml"},{"type":"paragraph","paraId":""},5,{}])"),
            (Ids{"body:p0", "-", "body:p1", "body:sdt0", "body:sdt1"}));
}

// The name starts after "<", or at the start of the text if there is none, and ends at a space, a
// no-break space, "/" or ">". An empty name becomes "rawXml".
TEST(Seeder, RawXmlElementNames) {
  const struct {
    const char* xml;
    const char* name;
  } cases[] = {
      {R"(<w:customXml w:uri="x">)", "w:customXml"},
      {"junk <w:p>", "w:p"},
      {"<w:br/>", "w:br"},
      {"", "rawXml"},
      {"<>", "rawXml"},
      {"abc def", "abc"},
      {"<w:x\u00A0y>", "w:x"},
  };
  for (const auto& c : cases) EXPECT_EQ(raw_xml_element_name(c.xml), c.name);
}

TEST(Seeder, StoryLengthCountsNewItems) {
  StoryRecord record;
  // The "a" is one UTF-16 unit and U+1D11E is a surrogate pair, which makes 3.
  record.items.push_back(text_item("a\U0001D11E", {}, std::nullopt));
  EXPECT_EQ(story_utf16_length(record), 3u);
  // A second call must not add the same item again. counted_items records how far the sum has
  // come, so the later embed raises the length by 1, to 4.
  EXPECT_EQ(story_utf16_length(record), 3u);
  record.items.push_back(embed_item("pilcrow", {}, {}, std::nullopt, 1));
  EXPECT_EQ(story_utf16_length(record), 4u);
  EXPECT_EQ(record.counted_items, 2u);
}

TEST(Seeder, Probes) {
  // The search goes through arrays and through members of objects that are not runs. One entry in
  // propertyChanges is enough, even an empty object, but an empty list is not.
  EXPECT_TRUE(has_run_property_changes(J(R"([{"x":{"type":"run","propertyChanges":[{}]}}])")));
  EXPECT_FALSE(has_run_property_changes(J(R"({"type":"run","propertyChanges":[]})")));
  EXPECT_FALSE(has_run_property_changes(J(R"({"type":"hyperlink","propertyChanges":[1]})")));
  // Empty text is not visible, and the drawing under "more" does not change that. The next two
  // checks find visible items through "content".
  EXPECT_FALSE(has_visible_content(J(R"({"type":"text","text":"","more":{"type":"drawing"}})")));
  EXPECT_TRUE(has_visible_content(J(R"([{"type":"run","content":[{"type":"opaqueDrawing"}]}])")));
  EXPECT_TRUE(has_visible_content(J(R"({"content":[{"type":"text","text":"a"}]})")));
  EXPECT_FALSE(has_visible_content(J(R"({"type":"tab"})")));
}

TEST(Seeder, NewSeederDefaults) {
  const Seeder seeder{SeedStyleContext{}};
  EXPECT_TRUE(seeder.root_story.empty());
  EXPECT_EQ(seeder.compatibility_mode, 12);
  EXPECT_FALSE(seeder.theme);
  EXPECT_TRUE(seeder.texts().empty());
  // A mark without attributes turns into the value true, and the footnoteRef mark is left out of
  // the embed's attributes. The comment id is kept beside them.
  const StoryItem embed = embed_item("noteRef", {}, {{"bold", {}}, {"footnoteRef", {}}}, "c", 1);
  EXPECT_EQ(text_of(embed.attributes()), R"({"bold":true})");
  EXPECT_EQ(embed.comment, "c");
}

TEST(SeedingHelpers, ShadeAndTint) {
  // Each channel is multiplied by the factor: 0xFF * 0.5 = 127.5, which rounds to 0x80.
  EXPECT_EQ(shade_rgb(0xFF8040, 0.5), 0x804020u);
  // Here 129 * 0.5 = 64.5 must give 65 (0x41); rounding halves to even would give 64.
  EXPECT_EQ(shade_rgb(0x818181, 0.5), 0x414141u);
  // Channels are clamped, not wrapped: 0xC4 * 2 = 0x188 becomes 0xFF.
  EXPECT_EQ(shade_rgb(0x4472C4, 2), 0x88E4FFu);
  EXPECT_EQ(tint_rgb(0x000000, 0.6), 0x666666u);
  // A tint scales the channel and adds the rest from white. With 0x99 / 255 = 0.6, the channel
  // 0x44 gives 68 * 0.6 + 255 * 0.4 = 142.8, rounded to 143 (0x8F). So factor 1 keeps the colour
  // and factor 0 gives white.
  EXPECT_EQ(tint_rgb(0x4472C4, 0x99 / 255.0), 0x8FAADCu);
  EXPECT_EQ(tint_rgb(0x123456, 1), 0x123456u);
  EXPECT_EQ(tint_rgb(0x123456, 0), 0xFFFFFFu);
  EXPECT_EQ(shade_rgb(0x123456, -1), 0u);
}

TEST(SeedingHelpers, NoteReferenceIdsAndMarks) {
  qo::json::Object foot;
  foot.insert_or_assign("footnoteRefId", Value(3));
  const std::vector<StoryItem> items = {text_item("1", {}, std::nullopt), embed_item("noteRef", foot, {}, std::nullopt, 1),
                                        embed_item("break", {}, {}, std::nullopt, 1)};
  // The id joins the text "1" with the embed's footnoteRefId 3 written as text; the break adds
  // nothing.
  EXPECT_EQ(note_reference_id(items), "13");
  EXPECT_EQ(note_reference_id({}), "");
  EXPECT_EQ(note_ref_mark_kind(J(R"({"type":"footnoteRefMark"})")), "footnote");
  EXPECT_EQ(note_ref_mark_kind(J(R"({"type":"endnoteRefMark"})")), "endnote");
  EXPECT_FALSE(note_ref_mark_kind(J(R"({"type":"footnoteRef"})")));
  EXPECT_FALSE(note_ref_mark_kind(J("7")));
}

TEST(SeedingHelpers, ParagraphAttrEntries) {
  const Value attributes = J(R"({"_sectionProperties":{"a":null,"b":1},"paraId":"X","spacing":null,"styleId":"H1",
                                 "textId":"t","numPrFromStyle":true,"renderedPageBreakBefore":true,"alignment":"left"})");
  // Entries come in the sorted order of the source names, not of the new ones: _sectionProperties
  // is renamed sectPr and still precedes alignment, and styleId becomes pStyle at the end. Nulls
  // inside a value are dropped, as is the null spacing, and the ids, numPrFromStyle and
  // renderedPageBreakBefore are left out.
  ParagraphAttrEntries entries(attributes.as_object());
  std::string out;
  while (auto entry = entries.next()) out += entry->first + "=" + text_of(entry->second) + ";";
  EXPECT_EQ(out, R"(sectPr={"b":1};alignment="left";pStyle="H1";)");
}

TEST(SeedingHelpers, CommentRecords) {
  // A numeric id becomes text and an empty author counts as absent. The empty blockContent gives
  // way to "content", hence the two blocks.
  auto record = build_comment_record(J(R"({"id":7,"author":"","date":"d","done":true,"blockContent":[],"content":[1,2]})"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->id, "7");
  EXPECT_FALSE(record->author);
  EXPECT_EQ(record->date, "d");
  EXPECT_TRUE(record->done);
  EXPECT_EQ(record->content.size(), 2u);
  EXPECT_FALSE(build_comment_record(J(R"({"id":""})")));
  EXPECT_FALSE(build_comment_record(J(R"([1])")));
  // Only the boolean true marks a comment done; the text "true" and the number 1 do not. A
  // blockContent that is not an array is passed over for "content".
  record = build_comment_record(J(R"({"id":"c","done":"true","blockContent":{"x":1},"content":[1],"parentId":2.5})"));
  EXPECT_FALSE(record->done);
  EXPECT_EQ(record->content.size(), 1u);
  EXPECT_EQ(record->parent_id, "2.5");
  EXPECT_FALSE(build_comment_record(J(R"({"id":"c","done":1})"))->done);
}

TEST(SeedingHelpers, WrappersFieldChunksAndChunkJson) {
  const Value content = J(R"([{"type":"opaqueDrawing","kind":"alternateContent"},{"type":"opaqueDrawing","kind":"k"},{"type":"opaqueDrawing"},{"type":"text"}])");
  std::vector<std::string> names;
  find_alternate_content_wrapper({content.as_array().data(), content.as_array().size()}, names);
  // The kind alternateContent has a name of its own; other drawings get "w:" plus their kind,
  // which leaves a bare "w:" when the kind is missing. The text item adds no name.
  EXPECT_EQ(names, (std::vector<std::string>{"mc:AlternateContent", "w:k", "w:"}));

  std::vector<BreakRecord> breaks(1);
  BreakRecord added;
  added.break_type = kColumnBreak;
  added.flags = kBreakInField;
  added.control_path = std::vector<std::uint32_t>{9};
  const std::vector<std::vector<std::uint32_t>> paths = {{1, 2}, {3}};
  // New breaks are appended with item index 5. Paths are matched by position in the added list,
  // not in breaks, so the first added record takes {1, 2} although it lands at index 1.
  extend_field_chunks(breaks, {added, added}, 5, &paths);
  ASSERT_EQ(breaks.size(), 3u);
  EXPECT_EQ(breaks[1].item_index, 5u);
  EXPECT_EQ(breaks[1].control_path, (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(breaks[2].control_path, (std::vector<std::uint32_t>{3}));
  EXPECT_EQ(breaks[2].flags, kBreakInField);
  extend_field_chunks(breaks, {added}, 6, nullptr);
  // Without a path list a record keeps the control path it came with.
  EXPECT_EQ(breaks[3].control_path, (std::vector<std::uint32_t>{9}));

  qo::json::Object payload;
  payload.insert_or_assign("k", Value(1));
  const std::vector<StoryItem> items = {text_item("a", {{"bold", {}}}, std::nullopt),
                                        embed_item("field", payload, {}, std::nullopt, 1)};
  std::string out;
  for (const Value& chunk : chunk_to_json(items)) out += text_of(chunk);
  EXPECT_EQ(out, R"({"attributes":{"bold":true},"kind":"text","text":"a"})"
                 R"({"attributes":{},"embedKind":"field","kind":"embed","payload":{"k":1}})");
}

// Writes "-" for a missing part, so that a missing object and an empty one compare as different.
std::string formatting_text(const StyleFormatting& style) {
  return (style.paragraph ? text_of(*style.paragraph) : "-") + " " + (style.run ? text_of(*style.run) : "-");
}

TEST(Seeder, ParagraphStylesAreResolvedOnceOutsideCells) {
  Seeder seeder(style_context_from_sheet(J(R"({
    "docDefaults":{"pPr":{"spaceAfter":160},"rPr":{"fontSize":20}},
    "styles":[{"styleId":"Normal","type":"paragraph","default":true,"pPr":{"spaceBefore":1}},
              {"styleId":"Heading","type":"paragraph","pPr":{"spaceBefore":2},"rPr":{"bold":true}}]})")));
  const char* paragraphs[] = {
      R"({"type":"paragraph"})",
      R"({"type":"paragraph","formatting":{"styleId":"Heading"}})",
      R"({"type":"paragraph","formatting":{"styleId":"Nope"}})",
      R"({"type":"paragraph","formatting":{"styleId":""}})",
      R"({"type":"paragraph","formatting":{"styleId":7}})",
  };
  // Covers no style, a known style, an unknown id, an empty id and an id that is not text; each
  // must match a direct resolution against the same context.
  for (const char* text : paragraphs) {
    const Value paragraph = J(text);
    const StyleFormatting* kept = seeder.paragraph_style(paragraph);
    ASSERT_NE(kept, nullptr) << text;
    const Value* id = string_member(object_member(&paragraph, "formatting"), "styleId");
    const StyleFormatting resolved = resolve_style_formatting(
        seeder.style_context, id != nullptr ? std::optional(id->as_string()) : std::nullopt);
    EXPECT_EQ(formatting_text(*kept), formatting_text(resolved)) << text;
    // Comparing pointers shows that the stored result is handed out again; equal contents would
    // also pass if it were resolved anew.
    EXPECT_EQ(seeder.paragraph_style(paragraph), kept) << text;  // kept for the next paragraph
  }

  // Under a cell's overlay, and without style resolution, nothing is kept.
  seeder.style_context.paragraph_overlay = J(R"({"spaceAfter":3})");
  EXPECT_EQ(seeder.paragraph_style(J(paragraphs[1])), nullptr);
  // The overlay is cleared first, so the last check depends on resolve_styles alone.
  seeder.style_context.paragraph_overlay.reset();
  seeder.style_context.resolve_styles = false;
  EXPECT_EQ(seeder.paragraph_style(J(paragraphs[1])), nullptr);
}

TEST(SeedingHelpers, Selections) {
  const Value values = J(R"([{"type":"run","a":1},{"type":1},{"type":"Run"},"run",{"type":"run"}])");
  // The selection gets a pointer and a length into values, which therefore has to stay alive while
  // runs is read.
  RunValueSelection runs({values.as_array().data(), values.as_array().size()});
  std::string out;
  while (auto run = runs.next()) out += text_of(*run);
  EXPECT_EQ(out, R"({"a":1,"type":"run"}{"type":"run"})");
  EXPECT_FALSE(RunValueSelection({}).next());

  const std::vector<SeedMark> marks = {{"Hidden", {}}, {"deletion", {}}, {"bold", {}}, {"hidden", {}}, {"deletion", {{"a", Value(1)}}}};
  // Names match by exact case, so "Hidden" goes and "hidden" stays. Order and duplicates are kept,
  // and the two deletions are not merged: the first still has its own empty attributes.
  EXPECT_EQ(seed_test::mark_names(keep_revision_marks(marks)), "deletion,hidden,deletion");
  EXPECT_TRUE(keep_revision_marks(marks)[0].attributes.empty());
}

}  // namespace
