/*
 * Checks the bookkeeping of the export walker: filling in options, charging blocks and bytes,
 * capping diagnostics, numbering blocks and stopping at a limit. Diagnostics gather in the
 * walker's pending list and move with their block into a PendingBlock; emit_block then gives the
 * block its ids and either commits both to the content or drops both and stops the walk. A
 * paragraph whose field takes in later paragraphs is held back until a block arrives that does not
 * belong to it. The last tests cover the helpers that read loosely typed attribute values.
 */
#include "edit/export_walk/export_walker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "edit/export_walk/story_projection.h"
#include "edit/export_walk/walk_values.h"
#include "story_fixture.h"

namespace {

using namespace qo::structured;
using qo::crdt::Any;
using qo::crdt::AnyMap;
using export_walk_test::normalized;

// The id stays empty here, because emit_block and assign_block_ids fill it in from the block's
// place in the export.
Block paragraph_block(std::vector<Inline> inlines = {}) {
  return Block{"", Anchor{ParagraphAnchor{"body", "1"}}, BlockKind{ParagraphBlock{ParagraphData{std::nullopt, std::move(inlines)}}}};
}

Inline text_inline(std::string text) {
  return Inline{"", Anchor{ParagraphAnchor{"body", "1"}}, std::nullopt, std::nullopt, {}, InlineKind{TextInline{std::move(text)}}};
}

// A walker over options that outlive it, with one story to emit into.
struct WalkerFixture {
  // Declared before the walker, since members are initialised in this order and the walker is
  // built from the normalized options.
  ExportOptions options;
  ExportWalker walker;
  explicit WalkerFixture(ExportOptions given = {}) : options(normalized(std::move(given))), walker(make_export_walker(options)) {
    // Blocks need a story to go into; as the first one it gives the ids below their "s0" prefix.
    walker.content.stories.push_back(ExportStory{"body"});
  }
};

TEST(ExportOptionsNormalized, RefusalsComeInOrderAndAcceptedValuesAreFilled) {
  struct Case {
    ExportOptions options;
    // The first two cases break two rules at once, so their messages show the order of the checks:
    // stories, then maxBlocks, then maxBytes.
    const char* message;
  };
  const std::vector<Case> refused = {
      {{.stories = std::vector<StoryCategory>{}, .max_blocks = 0}, "stories must name at least one category"},
      {{.max_blocks = 0, .max_bytes = 0}, "maxBlocks must be at least 1"},
      {{.max_blocks = 1000001}, "maxBlocks may be at most 1000000"},
      {{.max_bytes = 1023}, "maxBytes must be at least 1024"},
      {{.max_bytes = 67108865}, "maxBytes may be at most 67108864"},
  };
  for (const auto& c : refused) {
    auto result = normalize_export_options(c.options);
    ASSERT_FALSE(result.has_value()) << c.message;
    EXPECT_EQ(result.error().message, c.message);
    EXPECT_FALSE(result.error().target.has_value());
  }
  // Both byte limits are themselves accepted; the refused values above lie one below and one past
  // them.
  for (std::uint32_t bytes : {1024u, 67108864u}) {
    EXPECT_TRUE(normalize_export_options({.max_blocks = 1000000, .max_bytes = bytes}).has_value());
  }
  // Categories come back sorted and without the duplicate: Comments, Body, Body turns into Body,
  // Comments. The limits left out get their defaults.
  auto filled = normalized({.stories = std::vector{StoryCategory::Comments, StoryCategory::Body, StoryCategory::Body}});
  EXPECT_EQ(*filled.stories, (std::vector{StoryCategory::Body, StoryCategory::Comments}));
  EXPECT_EQ(*filled.max_blocks, 10000u);
  EXPECT_EQ(*filled.max_bytes, 8388608u);
}

TEST(ExportWalker, BlocksAndDiagnosticsAreChargedWithTheirSeparators) {
  WalkerFixture f;
  // Costs are measured as differences from here, so whatever the walker has already charged does
  // not matter.
  const std::uint64_t start = f.walker.bytes_used;
  add_diagnostic(f.walker, DiagnosticCode::UnsupportedContent, Severity::Warning, std::nullopt, "one");
  emit_block(f.walker, {}, PendingBlock{0, paragraph_block(), std::move(f.walker.pending_diagnostics)});
  const auto& content = f.walker.content;
  ASSERT_EQ(content.stories[0].blocks.size(), 1u);
  EXPECT_EQ(content.stories[0].blocks[0].id, "s0.b0");
  EXPECT_EQ(f.walker.bytes_used - start, content.stories[0].blocks[0].json_len() + content.diagnostics[0].json_len());

  const std::uint64_t before = f.walker.bytes_used;
  // A moved-from vector is valid but its contents are unspecified, so it is cleared before new
  // diagnostics go in.
  f.walker.pending_diagnostics.clear();
  add_diagnostic(f.walker, DiagnosticCode::UnsupportedContent, Severity::Warning, std::nullopt, "two");
  emit_block(f.walker, {}, PendingBlock{1, paragraph_block(), std::move(f.walker.pending_diagnostics)});
  EXPECT_EQ(content.stories[0].blocks[1].id, "s0.b1");
  // The second block and the second diagnostic each cost one byte more than their JSON, for the
  // comma in front; the first of each had none.
  EXPECT_EQ(f.walker.bytes_used - before,
            content.stories[0].blocks[1].json_len() + 1 + content.diagnostics[1].json_len() + 1);
  EXPECT_EQ(f.walker.blocks_used, 2u);
}

TEST(ExportWalker, OneCodeIsCappedAtAHundredWithANotice) {
  WalkerFixture f;
  for (int i = 0; i < 150; ++i) {
    // Call 99 is the hundredth and passes Info where the others pass Warning. The notice that
    // takes its slot has Info too, but neither the anchor nor the text "d99".
    add_diagnostic(f.walker, DiagnosticCode::UnsupportedContent, i == 99 ? Severity::Info : Severity::Warning,
                   Anchor{ParagraphAnchor{"body", "1"}}, "d" + std::to_string(i));
  }
  EXPECT_EQ(f.walker.pending_diagnostics.size(), 100u);
  emit_block(f.walker, {}, PendingBlock{0, paragraph_block(), std::move(f.walker.pending_diagnostics)});
  f.walker.pending_diagnostics.clear();
  const auto& diagnostics = f.walker.content.diagnostics;
  ASSERT_EQ(diagnostics.size(), 100u);
  EXPECT_EQ(diagnostics[98].message, "d98");
  EXPECT_EQ(diagnostics[99], (Diagnostic{DiagnosticCode::UnsupportedContent, Severity::Info, std::nullopt,
                                          "Further diagnostics with this code were omitted."}));
  // The count per code belongs to the walker, not to the pending list: emitting and clearing the
  // list does not open room for more.
  add_diagnostic(f.walker, DiagnosticCode::UnsupportedContent, Severity::Warning, std::nullopt, "later");
  EXPECT_TRUE(f.walker.pending_diagnostics.empty());
}

TEST(ExportWalker, AThousandDiagnosticsInAllThenTheTruncationNotice) {
  WalkerFixture f;
  for (int i = 0; i < 1200; ++i) {
    // Spread over 16 codes, 1200 calls make 75 for each code. That stays under the cap of one
    // hundred per code, so only the total cap of 1000 can apply.
    add_diagnostic(f.walker, static_cast<DiagnosticCode>(i % 16), Severity::Info, std::nullopt, "x");
  }
  ASSERT_TRUE(flush_story_diagnostics(f.walker));
  EXPECT_EQ(f.walker.content.diagnostics.size(), 1000u);
  f.walker.stop();
  // Once the walker has stopped, a flush reports false, yet finish_export still appends the
  // truncation notice, past the cap, as entry 1001.
  EXPECT_FALSE(flush_story_diagnostics(f.walker));
  auto content = finish_export(std::move(f.walker));
  ASSERT_EQ(content.diagnostics.size(), 1001u);
  EXPECT_EQ(content.diagnostics.back().message, kTruncatedMessage);
  EXPECT_EQ(content.diagnostics.back().code, DiagnosticCode::Truncated);
}

TEST(ExportWalker, ABlockOverTheBlockBudgetIsDroppedWithItsDiagnostics) {
  WalkerFixture f({.max_blocks = 4});
  TableData table;
  for (int r = 0; r < 2; ++r) {
    TableRow row;
    for (int c = 0; c < 2; ++c) {
      TableCell cell;
      cell.blocks.push_back(paragraph_block());
      row.cells.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(row));
  }
  Block block{"", Anchor{TableAnchor{"body", 0}}, BlockKind{TableBlock{table}}};
  // One table plus a paragraph in each of its 2 x 2 cells makes 5, one over the limit of 4. The
  // table is not cut to fit: nothing of it is emitted.
  EXPECT_EQ(count_blocks(block), 5u);
  add_diagnostic(f.walker, DiagnosticCode::UnsupportedContent, Severity::Warning, std::nullopt, "x");
  emit_block(f.walker, {}, PendingBlock{std::nullopt, block, std::move(f.walker.pending_diagnostics)});
  EXPECT_TRUE(f.walker.stopped);
  EXPECT_TRUE(f.walker.content.truncated);
  EXPECT_TRUE(f.walker.content.stories[0].blocks.empty());
  EXPECT_TRUE(f.walker.content.diagnostics.empty());
}

TEST(ExportWalker, IdsReachNestedBlocksAndInlines) {
  TableData table;
  TableRow row;
  // The first cell stays empty, so the "c1" in the ids below shows that empty cells are counted
  // too.
  row.cells.resize(2);
  row.cells[1].blocks.push_back(paragraph_block({text_inline("a")}));
  table.rows.push_back(row);
  Block table_block{"", Anchor{TableAnchor{"body", 0}}, BlockKind{TableBlock{table}}};
  assign_block_ids(table_block, "s0.b5");
  const auto& cell_block = std::get<TableBlock>(table_block.kind.kind).table.rows[0].cells[1].blocks[0];
  EXPECT_EQ(cell_block.id, "s0.b5.r0.c1.b0");
  EXPECT_EQ(std::get<ParagraphBlock>(cell_block.kind.kind).paragraph.inlines[0].id, "s0.b5.r0.c1.b0.i0");

  FieldInline field{"PAGE", "", CachedResult{BlocksResult{{paragraph_block({text_inline("r")})}}}, false, false};
  Block with_field = paragraph_block({text_inline("a"), text_inline("b"),
                                      Inline{"", Anchor{ParagraphAnchor{"body", "1"}}, std::nullopt, std::nullopt, {},
                                             InlineKind{field}}});
  assign_block_ids(with_field, "s0.b4");
  const auto& inlines = std::get<ParagraphBlock>(with_field.kind.kind).paragraph.inlines;
  EXPECT_EQ(inlines[2].id, "s0.b4.i2");
  const auto& result = std::get<BlocksResult>(std::get<FieldInline>(inlines[2].kind.kind).cached_result->kind);
  EXPECT_EQ(result.blocks[0].id, "s0.b4.i2.b0");
  EXPECT_EQ(std::get<ParagraphBlock>(result.blocks[0].kind.kind).paragraph.inlines[0].id, "s0.b4.i2.b0.i0");
  // Blocks inside a field's cached result count towards the budget: the paragraph itself and the
  // one nested in its field.
  EXPECT_EQ(count_blocks(with_field), 2u);
}

TEST(ExportWalker, AHeldParagraphTakesTheBlocksOfItsFieldResultGroup) {
  WalkerFixture f;
  // The empty BlocksResult is the slot that the held group's later paragraphs are put into.
  FieldInline field{"", "1", CachedResult{BlocksResult{}}, false, false};
  Block holder = paragraph_block({Inline{"", Anchor{ParagraphAnchor{"body", "1"}}, std::nullopt, std::nullopt, {},
                                         InlineKind{field}}});
  HeldBlock held;
  const std::set<std::uint64_t> groups{0};
  // Paragraph 0 is in the set of groups, so it is kept in held and nothing reaches the story yet.
  emit_or_hold_block(f.walker, groups, {}, held, PendingBlock{0, holder, {}}, std::nullopt);
  ASSERT_TRUE(held.held.has_value());
  EXPECT_TRUE(f.walker.content.stories[0].blocks.empty());
  Diagnostic note{DiagnosticCode::FieldCachedResult, Severity::Info, std::nullopt, "n"};
  emit_or_hold_block(f.walker, groups, {}, held, PendingBlock{1, paragraph_block(), {note}}, Continuation{0, 0});
  // A block without a continuation ends the group: the held paragraph goes out first, with the
  // nested one inside, and then this block follows as s0.b1.
  emit_or_hold_block(f.walker, groups, {}, held, PendingBlock{2, paragraph_block(), {}}, std::nullopt);
  const auto& blocks = f.walker.content.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 2u);
  const auto& inlines = std::get<ParagraphBlock>(blocks[0].kind.kind).paragraph.inlines;
  const auto& nested = std::get<BlocksResult>(std::get<FieldInline>(inlines[0].kind.kind).cached_result->kind);
  ASSERT_EQ(nested.blocks.size(), 1u);
  EXPECT_EQ(nested.blocks[0].id, "s0.b0.i0.b0");
  EXPECT_EQ(blocks[1].id, "s0.b1");
  // The nested paragraph's diagnostic comes out with its holder, and all three paragraphs are
  // charged.
  EXPECT_EQ(f.walker.content.diagnostics, std::vector<Diagnostic>{note});
  EXPECT_EQ(f.walker.blocks_used, 3u);
}

TEST(ExportWalker, BudgetAndVisitChecksStopTheWalk) {
  WalkerFixture f({.max_blocks = 2});
  f.walker.pending_blocks = 3;
  // Three pending blocks pass a limit of 2 as long as one of them is covered by the allowance;
  // without it the check stops the walk.
  f.walker.pending_block_allowance = 1;
  EXPECT_TRUE(budget_allows(f.walker));
  f.walker.pending_block_allowance = 0;
  EXPECT_FALSE(budget_allows(f.walker));
  EXPECT_TRUE(f.walker.content.truncated);

  WalkerFixture g;
  g.walker.max_visits = 2;
  EXPECT_TRUE(count_visit(g.walker));
  EXPECT_TRUE(count_visit(g.walker));
  // The limit counts allowed visits: with 2, the first two pass and the third stops the walker.
  EXPECT_FALSE(count_visit(g.walker));
  EXPECT_TRUE(g.walker.stopped);
}

TEST(WalkValues, AnyAsText) {
  struct Case {
    Any value;
    // Numbers print in full without an exponent: 1e23 shows the exact value of the stored double,
    // negative zero keeps its sign, and NaN and infinity give text. Booleans, nulls and arrays
    // have no text form.
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {Any::number(3.0), "3"},
      {Any::number(2.5), "2.5"},
      {Any::number(1.5e-7), "0.00000015"},
      {Any::number(1e21), "1" + std::string(21, '0')},
      {Any::number(1e23), "99999999999999991611392"},
      {Any::number(-0.0), "-0"},
      {Any::number(std::nan("")), "NaN"},
      {Any::number(std::numeric_limits<double>::infinity()), "inf"},
      {Any::integer(-42), "-42"},
      {Any::text("x"), "x"},
      {Any::boolean(true), std::nullopt},
      {Any(), std::nullopt},
      {Any::array({}), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(any_as_text(&c.value), c.text);
  EXPECT_EQ(any_as_text(nullptr), std::nullopt);
}

TEST(WalkValues, AttributeIsOn) {
  struct Case {
    Any value;
    // Zero is off but NaN is on, as it does not equal zero. A map is off only through a boolean
    // false under "enabled", so the text "no" leaves it on, and so does an empty text or array.
    bool on;
  };
  const std::vector<Case> cases = {
      {Any(), false},
      {Any::undefined(), false},
      {Any::boolean(false), false},
      {Any::boolean(true), true},
      {Any::number(0), false},
      {Any::number(std::nan("")), true},
      {Any::integer(2), true},
      {Any::map(AnyMap{{"enabled", Any::boolean(false)}}), false},
      {Any::map(AnyMap{{"enabled", Any::text("no")}}), true},
      {Any::text(""), true},
      {Any::array({}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(attribute_is_on(&c.value), c.on);
  EXPECT_FALSE(attribute_is_on(nullptr));
}

TEST(WalkValues, PropertyChanged) {
  const AnyMap current{{"numPr", Any::map(AnyMap{{"numId", Any::integer(1)}})}, {"outlineLevel", Any::undefined()}};
  const AnyMap empty;
  const AnyMap same{{"numPr", Any::map(AnyMap{{"numId", Any::integer(1)}})}};
  // The null outlineLevel here meets an undefined one in current: the two count as equal, and a
  // missing key counts like them. Nested maps compare by value, so numId 1 against 2 is a change.
  const AnyMap other{{"numPr", Any::map(AnyMap{{"numId", Any::integer(2)}})}, {"outlineLevel", Any()}};
  EXPECT_TRUE(property_changed(&current, nullptr, "numPr"));
  EXPECT_TRUE(property_changed(&current, &empty, "numPr"));
  EXPECT_FALSE(property_changed(&current, &same, "numPr"));
  EXPECT_TRUE(property_changed(&current, &other, "numPr"));
  EXPECT_FALSE(property_changed(&current, &other, "outlineLevel"));
  // A null map pointer behaves like an empty map on either side.
  EXPECT_FALSE(property_changed(nullptr, &empty, "numPr"));
  EXPECT_TRUE(property_changed(nullptr, &same, "numPr"));
}

}  // namespace
