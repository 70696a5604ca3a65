/*
 * Seeds stories from small JSON block lists and checks what the walk leaves in the Seeder: the
 * items of each story, and the side tables for ids, paths, markers, breaks and table layouts. Most
 * tests go through one helper that prepares the Seeder before seed_block runs, then compare a
 * short text form of the items. The later tests carry the records on into document operations, to
 * show that payloads held in a ValueArena give the same result as their JSON form. The Seeder
 * keeps only a pointer to that arena, so the arena has to outlive it.
 */
#include "edit/seed/block_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <expected>
#include <string_view>

#include "edit/seed/story_chunks.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::text_of;

// Sets up a Seeder, runs the walk over the blocks as the story body, and returns the Seeder for
// inspection. The parsed list is local and gone by then, so nothing read from the result may point
// into it.
Seeder walk(const char* blocks, SeedBlockOptions options = {}, bool with_path = false,
            qo::crdt::ValueArena* values = nullptr) {
  Seeder seeder{SeedStyleContext{}};
  seeder.values = values;
  seeder.root_story = "body";
  // The paths of nested stories extend this one, so a test that checks source paths has to ask for
  // it.
  if (with_path) seeder.story_paths["body"] = {BodyStep{}};
  const Value list = J(blocks);
  seed_block(seeder, "body", {list.as_array().data(), list.as_array().size()}, options);
  return seeder;
}

// Each item of the story: its text, [kind] for embeds, [pilcrow:paraId].
std::string items_of(const StoryRecord& story) {
  std::string out;
  for (const StoryItem& item : story.items) {
    if (item.text()) {
      out += *item.text();
    } else {
      out += "[" + item.embed()->kind;
      // The payload lookup expects the key to be there: a paragraph mark always needs its paraId,
      // and a blockSdt below needs its story key.
      if (item.embed()->kind == "pilcrow") out += ":" + std::string(item.embed()->payload.at("paraId").as_string());
      if (item.embed()->kind == "blockSdt") out += ":" + std::string(item.embed()->payload.at("story").as_string());
      out += "]";
    }
    out += ";";
  }
  return out;
}

const StoryRecord& story(const Seeder& seeder, std::string_view key) {
  for (const StoryRecord& record : seeder.story_records)
    if (record.key == key) return record;
  // A missing key is reported as a failure, but a reference must still be returned, so an empty
  // static record stands in and the test can go on. A found record lives in the seeder, which must
  // outlive the reference.
  static const StoryRecord kNone;
  ADD_FAILURE() << "no story " << key;
  return kNone;
}

TEST(BlockWalk, StoriesAndIds) {
  const Seeder seeder = walk(R"([{"type":"paragraph","paraId":"1A2B3C4D","content":[{"type":"run","content":[{"type":"text","text":"a"}]}]},
      {"type":"table","rows":[{"cells":[{"content":[{"type":"paragraph"}]}]}]},
      {"type":"rawXml","xml":"<w:customXml/>"},
      {"type":"paragraph"},
      {"type":"blockSdt","properties":{"tag":"t"}}])",
                             {}, true);
  // Generated ids count blocks of their own kind: the second paragraph is body:p1 although it is
  // the fourth block. The rawXml block gives no item, yet it keeps its place in the block
  // numbering.
  EXPECT_EQ(items_of(story(seeder, "body")), "a;[pilcrow:1A2B3C4D];[table];[pilcrow:body:p1];[blockSdt:body:sdt0];");
  EXPECT_EQ(items_of(story(seeder, "body:t0:r0c0")), "[pilcrow:body:t0:r0c0:p0];");
  // The control has no content, but its story still gets a paragraph mark, as a story is not left
  // without one.
  EXPECT_EQ(items_of(story(seeder, "body:sdt0")), "[pilcrow:body:sdt0:p0];");
  const auto& ids = seeder.seed_tables.block_ids.at("body");
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_FALSE(ids[2]);
  EXPECT_EQ(seeder.raw_block_kinds.at("body")[0], RawBlockKind::SourceParagraph);
  // The blocks before the raw one are noted as the walk met them; stories without one note none.
  using Ids = std::vector<std::optional<std::string>>;
  EXPECT_EQ(ids, (Ids{"1A2B3C4D", "body:t0", std::nullopt, "body:p1", "body:sdt0"}));
  EXPECT_EQ(seeder.raw_block_kinds.at("body"),
            (std::vector<RawBlockKind>{RawBlockKind::SourceParagraph, RawBlockKind::Other, RawBlockKind::RawXml,
                                       RawBlockKind::Other, RawBlockKind::Other}));
  EXPECT_FALSE(seeder.seed_tables.block_ids.contains("body:t0:r0c0"));
  EXPECT_FALSE(seeder.raw_block_kinds.contains("body:sdt0"));
  ASSERT_EQ(seeder.seed_tables.raw_blocks.size(), 1u);
  // The step holds the index in the whole block list, 2, while the ordinal counts raw blocks only
  // and is 0.
  EXPECT_EQ(seeder.seed_tables.raw_blocks[0].path, (SourcePath{BodyStep{}, BlockStep{2}}));
  EXPECT_EQ(seeder.seed_tables.raw_blocks[0].ordinal, 0u);
  EXPECT_EQ(seeder.story_paths.at("body:t0:r0c0"), (SourcePath{BodyStep{}, BlockStep{1}, RowStep{0}, CellStep{0}}));
  EXPECT_EQ(seeder.story_paths.at("body:sdt0"), (SourcePath{BodyStep{}, BlockStep{4}, SdtContentStep{}}));
  const auto& table_embed = story(seeder, "body").items[2].embed()->payload;
  // The embed names the cell's story by its key instead of holding the content. The text
  // comparison also tells the double 1.0 of colspan from the integer 1 of rowspan.
  EXPECT_EQ(text_of(table_embed.at("rows")), R"([{"cells":[{"story":"body:t0:r0c0","tcPr":{"colspan":1.0,"noWrap":false,"rowspan":1}}],"trPr":{"isHeader":false}}])");
  EXPECT_EQ(seeder.seed_tables.table_layouts.at("body:t0").rows[0].cells[0].cell_id, "body:t0:r0c0");
}

TEST(BlockWalk, EmptyStoryAndClosingParagraph) {
  const Seeder empty = walk("[]");
  ASSERT_EQ(empty.story_records.size(), 1u);
  ASSERT_EQ(empty.story_records[0].items.size(), 1u);
  // An empty list still gives one paragraph mark. It is flagged synthetic, has no source index and
  // is not counted as coming from the blocks.
  EXPECT_EQ(text_of(empty.story_records[0].items[0].embed()->payload),
            R"({"hangingIndent":false,"paraId":"body:p0","paraOrigin":"synthetic"})");
  EXPECT_EQ(empty.seed_tables.paragraph_sources.at("body"), (std::vector<std::optional<std::size_t>>{std::nullopt}));
  ASSERT_EQ(empty.paragraph_records.size(), 1u);
  EXPECT_FALSE(empty.paragraph_records[0].from_blocks);

  SeedBlockOptions close;
  close.close_with_paragraph = true;
  // The closing paragraph is added because the list does not end in one; the rawXml block leaves
  // no item, so the new mark follows the table. The second list already ends in a paragraph and
  // gets nothing more.
  EXPECT_EQ(items_of(walk(R"([{"type":"paragraph"},{"type":"table"},{"type":"rawXml"}])", close).story_records[0]),
            "[pilcrow:body:p0];[table];[pilcrow:body:p1];");
  EXPECT_EQ(items_of(walk(R"([{"type":"table"},{"type":"paragraph"}])", close).story_records[0]), "[table];[pilcrow:body:p0];");
}

TEST(BlockWalk, RepeatedParaIdAndRecords) {
  const Seeder seeder = walk(R"([{"type":"paragraph","paraId":"A","sourceOrdinal":3.7},{"type":"paragraph","paraId":"A","repeatedParaId":true}])");
  const auto& payload = seeder.story_records[0].items[1].embed()->payload;
  // A repeated paraId would make two marks share one id, so the second gets a generated id and
  // keeps the written one as sourceParaId.
  EXPECT_EQ(text_of(payload.at("paraId")), R"("body:p1")");
  EXPECT_EQ(text_of(payload.at("sourceParaId")), R"("A")");
  EXPECT_EQ(seeder.paragraph_records[1].source_para_id, "A");
  // The ordinal 3.7 is cut to 3, not rounded.
  EXPECT_EQ(seeder.paragraph_records[0].source_ordinal, 3u);
}

std::string run_with(const char* content) {
  return std::string(R"([{"type":"paragraph","content":[{"type":"run","content":)") + content + "}]}]";
}

TEST(BlockWalk, BreakEmbedsAndMarkers) {
  SeedBlockOptions emit;
  emit.emit_break_embeds = true;
  Seeder seeder = walk(run_with(R"([{"type":"break","breakType":"page"},{"type":"text","text":"x"}])").c_str(), emit);
  // A page break before the first text gives no item of its own. It is noted on the paragraph mark
  // as pageBreakBeforeRun, and its marker stands at the paragraph start.
  EXPECT_EQ(items_of(seeder.story_records[0]), "x;[pilcrow:body:p0];");
  EXPECT_TRUE(seeder.story_records[0].items[1].embed()->payload.contains("pageBreakBeforeRun"));
  ASSERT_EQ(seeder.seed_tables.markers.size(), 1u);
  EXPECT_EQ(seeder.seed_tables.markers[0].placement, MarkerPlacement{AtParagraphStart{}});

  seeder = walk(run_with(R"([{"type":"break","breakType":"column"},{"type":"text","text":"x"}])").c_str(), emit);
  // A column break in the same place does stay an item. It takes offset 0, so its marker sits at
  // offset 1 behind it and names the break by its index, 0, in break_positions.
  EXPECT_EQ(items_of(seeder.story_records[0]), "[columnBreak];x;[pilcrow:body:p0];");
  ASSERT_EQ(seeder.seed_tables.break_positions.size(), 1u);
  EXPECT_EQ(seeder.seed_tables.break_positions[0].position.offset, 0u);
  ASSERT_EQ(seeder.seed_tables.markers.size(), 1u);
  EXPECT_EQ(seeder.seed_tables.markers[0].placement, MarkerPlacement{PlacedAtBreak{0}});
  EXPECT_EQ(seeder.seed_tables.markers[0].position.offset, 1u);
  EXPECT_EQ(seeder.seed_tables.markers[0].break_record->break_type, kColumnBreak);

  seeder = walk(run_with(R"([{"type":"break","breakType":"page"},{"type":"break","breakType":"column"},{"type":"break","breakType":"page"}])").c_str(), emit);
  // With no text after it, the leading page break stays an item, and the last page break lands
  // behind the paragraph mark. All three have a break position.
  EXPECT_EQ(items_of(seeder.story_records[0]), "[pageBreak];[columnBreak];[pilcrow:body:p0];[pageBreak];");
  EXPECT_EQ(seeder.seed_tables.break_positions.size(), 3u);

  seeder = walk(run_with(R"([{"type":"text","text":"a"},{"type":"break","breakType":"column"}])").c_str());
  ASSERT_EQ(seeder.seed_tables.markers.size(), 1u);
  // Without emit_break_embeds there is no embed to point at, so the marker stays unplaced and no
  // break position is noted.
  EXPECT_EQ(seeder.seed_tables.markers[0].placement, MarkerPlacement{Unplaced{}});
  EXPECT_TRUE(seeder.seed_tables.break_positions.empty());

  // A break inside a field takes its break embed but gets no marker.
  seeder = walk(R"([{"type":"paragraph","content":[{"type":"complexField","fieldResult":[{"type":"run","content":[{"type":"break","breakType":"page"}]}]}]}])", emit);
  EXPECT_EQ(seeder.seed_tables.break_positions.size(), 1u);
  EXPECT_TRUE(seeder.seed_tables.markers.empty());
}

TEST(BlockWalk, CommentRanges) {
  SeedBlockOptions comments;
  comments.collect_comment_ranges = true;
  const Seeder seeder = walk(R"([{"type":"paragraph","content":[{"type":"commentRangeStart","id":0},
      {"type":"run","content":[{"type":"text","text":"ab"},{"type":"text","text":"c"}]},{"type":"mathEquation"},
      {"type":"run","content":[{"type":"text","text":"d"}]},{"type":"commentRangeEnd","id":0},
      {"type":"commentRangeStart","id":"k"},{"type":"run","content":[{"type":"text","text":"e"}]}]}])",
                             comments);
  // The texts ab and c fill offsets 0 to 3, the equation takes 3 to 4, and d takes 4 to 5. The
  // equation is left out, so range 0 falls into two pieces. Range k has no end marker and runs to
  // the end of the text, 6, without the paragraph mark. The numeric id 0 becomes the text 0.
  const auto& ranges = seeder.story_records[0].comment_ranges;
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], (CommentRangeSet{"0", {{0, 3}, {4, 5}}}));
  EXPECT_EQ(ranges[1], (CommentRangeSet{"k", {{5, 6}}}));
}

TEST(BlockWalk, TableLayoutAndCells) {
  const Seeder seeder = walk(R"([{"type":"table","columnWidths":[1,1],"rows":[
      {"formatting":{"gridBefore":1},"cells":[{"formatting":{"vMerge":"restart"},"content":[{"type":"paragraph","content":[{"type":"run","content":[{"type":"text","text":"v"}]}]}]},{"formatting":{"gridSpan":2}}]},
      {"cells":[{"formatting":{"vMerge":"continue"}},{}]}]}])");
  const TableLayout& layout = seeder.seed_tables.table_layouts.at("body:t0");
  // The rows decide the count, not the two columnWidths: one skipped grid column, one plain cell
  // and a span of two make 1 + 1 + 2 = 4.
  EXPECT_EQ(layout.column_count, 4u);
  EXPECT_EQ(layout.rows[0].cells[0].start_column, 1u);
  EXPECT_TRUE(layout.rows[0].cells[0].visible_content);
  EXPECT_EQ(layout.rows[0].cells[1].span, 2u);
  // A cell that continues a vertical merge has neither id nor story, and it is not counted, so the
  // cell after it is r1c0 and not r1c1.
  EXPECT_FALSE(layout.rows[1].cells[0].cell_id);
  EXPECT_EQ(layout.rows[1].cells[1].cell_id, "body:t0:r1c0");
  std::vector<std::string> keys;
  for (const StoryRecord& record : seeder.story_records) keys.push_back(record.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"body", "body:t0:r0c0", "body:t0:r0c1", "body:t0:r1c0"}));
}

}  // namespace

namespace {

TEST(BlockWalk, DeepNestingOnASmallStack) {
  // Tables in cells and controls in controls, alternating, far deeper than the readers allow.
  Value blocks = J(R"([{"type":"paragraph","content":[{"type":"run","content":[{"type":"text","text":"x"}]}]}])");
  // Each level wraps the blocks so far in one table cell or one control, which adds exactly one
  // story. The value is moved inwards each time, so the growing tree is not copied.
  for (int level = 0; level < 256; ++level) {
    qo::json::Object wrapper;
    if (level % 2 == 0) {
      qo::json::Object cell;
      cell.insert_or_assign("content", std::move(blocks));
      qo::json::Array cells;
      cells.push_back(Value(std::move(cell)));
      qo::json::Object row;
      row.insert_or_assign("cells", Value(std::move(cells)));
      qo::json::Array rows;
      rows.push_back(Value(std::move(row)));
      wrapper.insert_or_assign("type", Value("table"));
      wrapper.insert_or_assign("rows", Value(std::move(rows)));
    } else {
      wrapper.insert_or_assign("type", Value("blockSdt"));
      wrapper.insert_or_assign("content", std::move(blocks));
    }
    qo::json::Array list;
    list.push_back(Value(std::move(wrapper)));
    blocks = Value(std::move(list));
  }
  // The tree is built outside, and only the walk and its checks run on the small stack. A walk
  // that took a large stack frame for each level would overflow here. The 256 wrappers and the
  // body make 257 stories.
  seed_test::on_small_stack([&] {
    Seeder seeder{SeedStyleContext{}};
    seed_block(seeder, "body", {blocks.as_array().data(), blocks.as_array().size()}, {});
    EXPECT_EQ(seeder.story_records.size(), 257u);
  });
}

// The operations of every story, as the document gets them, or the first refusal.
std::expected<std::vector<qo::edit::ChunkList>, qo::edit::UnholdableNumberError> operations_of(Seeder seeder, qo::crdt::ValueArena& values) {
  std::vector<qo::edit::ChunkList> operations;
  for (StoryRecord& record : seeder.story_records) {
    // The record is moved out, so the seeder, taken by value, is used up here while a caller's own
    // stays whole. The first refused story ends the loop, and the operations gathered before it
    // are dropped.
    auto chunks = build_story_chunks(std::move(record), &values);
    if (!chunks) return std::unexpected(chunks.error());
    operations.push_back(std::move(chunks->operations));
  }
  return operations;
}

// Marks and table payloads built in the document's arena give the document what their JSON
// form gives it.
TEST(BlockWalk, ItemsOfOneFormattingShareIt) {
  const Seeder seeder = walk(
      R"([{"type":"paragraph","content":[{"type":"run","formatting":{"bold":true},"content":[{"type":"text","text":"a"}]},)"
      R"({"type":"run","content":[{"type":"text","text":" "}]},)"
      R"({"type":"run","formatting":{"italic":true},"content":[{"type":"text","text":"b"}]},)"
      R"({"type":"run","formatting":{"bold":true},"content":[{"type":"text","text":"c"}]}]},)"
      R"({"type":"paragraph","content":[{"type":"run","formatting":{"bold":true},"content":[{"type":"text","text":"d"}]}]}])");
  const std::vector<StoryItem>& items = seeder.story_records[0].items;
  ASSERT_EQ(items_of(seeder.story_records[0]), "a; ;b;c;[pilcrow:body:p0];d;[pilcrow:body:p1];");
  EXPECT_FALSE(items[1].format);  // no marks, nothing to hold
  // Items 0, 3 and 5 are bold. Item 4 is the first paragraph's mark, so the match with item 5
  // shows that a format is shared across paragraphs and not only within one.
  EXPECT_EQ(items[0].format, items[3].format);
  EXPECT_EQ(items[0].format, items[5].format);
  EXPECT_NE(items[0].format, items[2].format);
  EXPECT_EQ(text_of(items[5].attributes()), R"({"bold":true})");
  EXPECT_EQ(text_of(items[2].attributes()), R"({"italic":true})");
}

TEST(BlockWalk, MarksHeldInTheDocumentArena) {
  const struct {
    const char* blocks;
    // How many embeds of all the stories have their payload in the arena. An empty list gives 1,
    // its synthetic paragraph mark; a payload with a number the document cannot hold stays in JSON
    // form and is not counted.
    std::size_t held_embeds;
  } cases[] = {
      {"[]", 1},
      {R"([{"type":"paragraph","paraId":"1A","formatting":{"alignment":"center","tabs":[{"pos":1,"x":null}]},)"
       R"("content":[{"type":"run","content":[{"type":"text","text":"a"}]},{"type":"bookmarkStart","id":0,"name":"b"}]},)"
       R"({"type":"table","rows":[{"cells":[{"content":[{"type":"paragraph","paraId":"1A","repeatedParaId":true}]}]}]}])",
       3},
      // Nulls at every depth of the table's attributes, its grid, a cell change and a row of no cell.
      {R"([{"type":"table","columnWidths":[100,null,200],"propertyChanges":[{"a":null,"b":1}],)"
       R"("formatting":{"width":{"value":50,"type":"pct"},"borders":{"top":{"val":"single"},"insideH":null},)"
       R"("cellMargins":{"left":{"value":5}},"look":{"firstRow":true},"layout":null},)"
       R"("rows":[{"formatting":{"height":{"value":300},"header":true},"propertyChanges":[{"c":null}],)"
       R"("structuralChange":{"type":"tableRowInsertion","info":{"id":2,"author":null}},)"
       R"("cells":[{"formatting":{"gridSpan":2,"width":{"value":10,"type":"dxa"},"margins":{"top":{"value":5}},)"
       R"("borders":{"left":{"val":"x","color":null}},"verticalAlign":null},"propertyChanges":[{"d":null}],)"
       R"("structuralChange":{"type":"tableCellMerge","info":{"id":1}},"content":[{"type":"paragraph"}]},)"
       R"({"content":[]}]},{"cells":[]}]}])",
       4},
      // A value the document cannot hold leaves its mark in the JSON form, refused as before.
      {R"([{"type":"paragraph"},{"type":"paragraph","formatting":{"spaceAfter":18446744073709551615}}])", 1},
      {R"([{"type":"paragraph","content":[{"type":"run","formatting":{"q":null,"r":[{"s":null}]},"propertyChanges":[{"t":1}],)"
       R"("content":[{"type":"text","text":"x"},{"type":"break","breakType":"page"}]},{"type":"run"}]},)"
       R"({"type":"paragraph","content":[{"type":"run","propertyChanges":[18446744073709551615]}]}])",
       1},
      // The same for a table: its cells' marks stay held.
      {R"([{"type":"table","rows":[{"cells":[{"propertyChanges":[{"e":18446744073709551615}]},{}]}]}])", 2},
      {R"([{"type":"table","columnWidths":[18446744073709551615],"rows":[{"cells":[{}]}]}])", 1},
  };
  for (const auto& [blocks, held_embeds] : cases) {
    qo::crdt::ValueArena seeding_values;
    const Seeder held = walk(blocks, {}, false, &seeding_values);
    std::size_t found = 0;
    for (const StoryRecord& record : held.story_records)
      for (const StoryItem& item : record.items) found += item.embed() != nullptr && item.embed()->held ? 1 : 0;
    EXPECT_EQ(found, held_embeds) << blocks;

    qo::crdt::ValueArena values;
    const auto expected = operations_of(walk(blocks), values);
    // The held payloads were built in seeding_values, so their operations are built with that
    // arena too, while the plain seeder gets one of its own.
    const auto got = operations_of(held, seeding_values);
    ASSERT_EQ(got.has_value(), expected.has_value()) << blocks;
    // Both sides are refused here, so equal errors are all there is to compare.
    if (!expected) {
      EXPECT_EQ(got.error(), expected.error());
      continue;
    }
    ASSERT_EQ(got->size(), expected->size());
    for (std::size_t story = 0; story < got->size(); ++story) {
      ASSERT_EQ((*got)[story].size(), (*expected)[story].size()) << blocks;
      for (std::size_t i = 0; i < (*got)[story].size(); ++i) {
        const auto* want = std::get_if<qo::edit::RawOp::InsertEmbed>(&(*expected)[story][i].value);
        const auto* have = std::get_if<qo::edit::RawOp::InsertEmbed>(&(*got)[story][i].value);
        // Both operations must be embeds or both something else. The entries are then compared for
        // embeds only, since get_if gives null for the other kinds.
        ASSERT_EQ(have != nullptr, want != nullptr) << blocks;
        if (want != nullptr) { EXPECT_EQ(have->entries, want->entries) << blocks << " story " << story << " op " << i; }
      }
    }
  }
}


// Whether each paragraph mark of the story keeps its runs' boundary records, "-" for a mark left
// in its JSON form.
std::string boundary_records_of(const StoryRecord& story) {
  std::string out;
  for (const StoryItem& item : story.items) {
    const Embed* embed = item.embed();
    if (embed == nullptr || embed->kind != "pilcrow") continue;
    // A mark in JSON form has no held payload to search.
    if (!embed->held) {
      out += "-";
      continue;
    }
    const bool kept = std::any_of(embed->held_payload.begin(), embed->held_payload.end(),
                                  [](const auto& entry) { return entry.first.view() == "_originalRunBoundaries"; });
    out += kept ? "y" : "n";
  }
  return out;
}

// With records kept only beside tracked run formatting, a paragraph without such a run drops
// them, while a value the document cannot hold in a dropped record is refused as before.
TEST(BlockWalk, RunBoundaryRecordsOnlyWithPropertyChanges) {
  const std::string plain = R"({"type":"run","formatting":{"bold":true},"content":[{"type":"text","text":"a"}]})";
  const std::string changed = R"({"type":"run","propertyChanges":[{"id":1}],"content":[{"type":"text","text":"b"}]})";
  const std::string unholdable = R"({"type":"run","formatting":{"q":18446744073709551615},"content":[{"type":"text","text":"c"}]})";
  auto paragraph = [](const std::string& runs) { return R"({"type":"paragraph","content":[)" + runs + "]}"; };
  // The two texts have one letter for each paragraph mark, first with all records kept, then with
  // records kept only beside property changes. In ny the first paragraph has two plain runs and
  // loses its records, and the second keeps them for its one changed run. A propertyChanges of
  // null counts as no change.
  const struct {
    std::string blocks;
    const char* kept;
    const char* with_changes;
  } cases[] = {
      {"[" + paragraph(plain + "," + plain) + "," + paragraph(plain + "," + changed) + "]", "yy", "ny"},
      {"[" + paragraph(R"({"type":"run","propertyChanges":null,"content":[]})") + "]", "y", "n"},
      {"[" + paragraph(unholdable) + "]", "-", "-"},
  };
  for (const auto& [blocks, kept, with_changes] : cases) {
    for (const RunBoundaryRecords records : {RunBoundaryRecords::Kept, RunBoundaryRecords::WithPropertyChanges}) {
      qo::crdt::ValueArena values;
      // The seeder is set up by hand because run_boundary_records must be set before seed_block
      // runs. It is declared after the arena and so destroyed before it.
      Seeder seeder{SeedStyleContext{}};
      seeder.values = &values;
      seeder.root_story = "body";
      seeder.run_boundary_records = records;
      const Value list = J(blocks);
      seed_block(seeder, "body", {list.as_array().data(), list.as_array().size()}, {});
      EXPECT_EQ(boundary_records_of(seeder.story_records[0]), records == RunBoundaryRecords::Kept ? kept : with_changes)
          << blocks;
      // The view compares the characters, where comparing the bare pointers would not. The number
      // is refused under both settings, even though the second would have dropped the record that
      // holds it.
      if (std::string_view(kept) == "-") {
        EXPECT_FALSE(operations_of(std::move(seeder), values).has_value()) << blocks;
      }
    }
  }
}

}  // namespace
