// Generated structured content (controls in controls, tables in cells, fields with inline and
// block results, strings needing escapes): written, read and written again to the same bytes,
// with every count equal to its text; and deeply nested tables on a small stack.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "edit/structured/control_read.h"
#include "edit/structured/structured_content.h"
#include "record_generator.h"
#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::text_of;

// Builds random content from one seeded generator. Each method takes the nesting still allowed,
// and whatever puts inlines or blocks inside a control, field result or table cell passes on one
// less, so the recursion ends. The values fit their types but need not make sense together: table
// positions, spans and ids are arbitrary, because the tests concern writing and reading, not
// layout.
class ContentGenerator {
 public:
  explicit ContentGenerator(std::uint32_t seed) : g_(seed) {}

  std::vector<Inline> inlines(int depth) {
    std::vector<Inline> out;
    // The number of items is drawn once, when the loop starts, and may be zero, so empty lists
    // occur as well.
    for (std::uint32_t i = g_.below(4); i > 0; --i) out.push_back(inline_item(depth));
    return out;
  }

  Inline inline_item(int depth) {
    // Inside braces the draws run from left to right by the rules of the language. Passing them as
    // ordinary function arguments would leave their order open and could make the same seed give
    // different content elsewhere.
    Inline item{g_.text(), g_.anchor(), std::nullopt, std::nullopt, {}, {}};
    if (g_.coin()) {
      // Makes the list present before anything is added, so it can be present and empty. That must
      // survive a round trip as something other than an absent list.
      item.marks.emplace();
      for (std::uint32_t i = g_.below(3); i > 0; --i) item.marks->push_back(g_.mark());
    }
    if (g_.coin()) item.link = Link{g_.text(), g_.maybe_text()};
    for (std::uint32_t i = g_.below(3); i > 0; --i) item.revisions.push_back(g_.revision());
    // The kinds that nest have the highest numbers, so the smaller range at depth 0 excludes
    // controls and fields. A new leaf kind therefore belongs before them, with both ranges raised.
    const std::uint32_t kind = depth > 0 ? g_.below(9) : g_.below(7);
    switch (kind) {
      case 0: item.kind.kind = TextInline{g_.text()}; break;
      case 1: item.kind.kind = TabInline{}; break;
      case 2: item.kind.kind = BreakInline{static_cast<BreakKind>(g_.below(3))}; break;
      case 3: item.kind.kind = NoteReferenceInline{static_cast<NoteKind>(g_.below(2)), g_.text(), g_.maybe_text()}; break;
      case 4: item.kind.kind = CommentReferenceInline{g_.text(), g_.maybe_text()}; break;
      case 5: item.kind.kind = UnsupportedInline{g_.text(), g_.maybe_text()}; break;
      case 6: item.kind.kind = ImageInline{g_.maybe_text(), g_.maybe_text(), g_.maybe_text(), g_.maybe_text()}; break;
      case 7: item.kind.kind = ControlInline{g_.control(), inlines(depth - 1)}; break;
      default: {
        CachedResult result;
        // The first case leaves the result as it was default-constructed, so a field without an
        // inline or block result is covered too.
        switch (g_.below(3)) {
          case 0: break;
          case 1: result.kind = InlineResult{inlines(depth - 1)}; break;
          default: result.kind = BlocksResult{blocks(depth - 1)}; break;
        }
        item.kind.kind = FieldInline{g_.text(), g_.text(), std::move(result), g_.coin(), g_.coin()};
      }
    }
    return item;
  }

  // The depth goes through unchanged, because a paragraph is not a nesting level of its own; the
  // inline items lower it if they nest.
  ParagraphData paragraph(int depth) { return {g_.maybe_text(), inlines(depth)}; }

  TableData table(int depth) {
    TableData table{g_.u32(), {}};
    for (std::uint32_t r = g_.below(3); r > 0; --r) {
      TableRow row{g_.coin(), g_.u32(), g_.u32(), {}};
      for (std::uint32_t c = g_.below(3); c > 0; --c) {
        // The cell's blocks get one level less. At depth 1 they are drawn with depth 0 and can
        // hold neither tables nor controls.
        TableCell cell{g_.anchor(), g_.maybe_text(), g_.u32(), g_.u32(), g_.u32(),
                       static_cast<VerticalMerge>(g_.below(3)), std::nullopt, blocks(depth - 1)};
        if (g_.coin()) cell.merge_origin = CellPosition{g_.u32(), g_.u32()};
        row.cells.push_back(std::move(cell));
      }
      table.rows.push_back(std::move(row));
    }
    return table;
  }

  std::vector<Block> blocks(int depth) {
    std::vector<Block> out;
    for (std::uint32_t i = g_.below(4); i > 0; --i) out.push_back(block(depth));
    return out;
  }

  Block block(int depth) {
    Block b{g_.text(), g_.anchor(), {}};
    // The same scheme as for inlines: table and control come last and are out of range at depth 0.
    const std::uint32_t kind = depth > 0 ? g_.below(8) : g_.below(6);
    switch (kind) {
      case 0: b.kind.kind = ParagraphBlock{paragraph(depth)}; break;
      case 1: b.kind.kind = HeadingBlock{paragraph(depth), g_.heading()}; break;
      case 2: {
        // Heading information on a list item is optional, so both forms are drawn, and this
        // happens before the paragraph and list are drawn.
        std::optional<HeadingInfo> heading;
        if (g_.coin()) heading = g_.heading();
        b.kind.kind = ListItemBlock{paragraph(depth), g_.list(), heading};
        break;
      }
      case 3: b.kind.kind = SectionBreakBlock{g_.u32(), static_cast<SectionBreakKind>(g_.below(5))}; break;
      case 4: b.kind.kind = BreakBlock{static_cast<BreakKind>(g_.below(3))}; break;
      case 5: b.kind.kind = UnsupportedBlock{g_.text()}; break;
      // The full depth is passed here, since `table` itself takes one off for its cells. The
      // control below does so directly; lowering it here as well would cost tables an extra level.
      case 6: b.kind.kind = TableBlock{table(depth)}; break;
      default: b.kind.kind = ControlBlock{g_.control(), g_.maybe_text(), blocks(depth - 1)}; break;
    }
    return b;
  }

  ExportStory story() {
    // Every story starts with three levels, which lets a table hold a control that holds another
    // table.
    ExportStory s{g_.text(), static_cast<StoryKind>(g_.below(6)), g_.maybe_text(), g_.maybe_text(), std::nullopt, {}, blocks(3)};
    // The comment data depends on a coin and not on the story kind, so the writer and reader meet
    // it on every kind of story.
    if (g_.coin()) {
      CommentMetadata comment{g_.text(), g_.maybe_text(), g_.maybe_text(), g_.maybe_text(), g_.coin(), {}};
      for (std::uint32_t i = g_.below(3); i > 0; --i) comment.anchors.push_back(g_.anchor());
      s.comment = std::move(comment);
    }
    for (std::uint32_t i = g_.below(3); i > 0; --i)
      s.uses.push_back({g_.u32(), static_cast<StoryUseVariant>(g_.below(3))});
    return s;
  }

  // The schema version is not drawn, so the caller sets it before writing. Story categories are
  // drawn independently and may repeat, and the round trip has to keep the duplicates and their
  // order.
  DocxStructuredContent document() {
    DocxStructuredContent d;
    d.revision_view = static_cast<RevisionView>(g_.below(3));
    d.anchor_scope = static_cast<AnchorScope>(g_.below(2));
    for (std::uint32_t i = g_.below(4); i > 0; --i) d.included_stories.push_back(static_cast<StoryCategory>(g_.below(6)));
    d.include_formatting = g_.coin();
    for (std::uint32_t i = g_.below(3); i > 0; --i) d.stories.push_back(story());
    for (std::uint32_t i = g_.below(3); i > 0; --i) d.diagnostics.push_back(g_.diagnostic());
    d.truncated = g_.coin();
    return d;
  }

  ControlSnapshot snapshot() {
    ControlSnapshot s{g_.control(), static_cast<ControlPlacement>(g_.below(2)), g_.anchor(), g_.maybe_text(), {},
                      std::nullopt, {g_.coin(), g_.coin(), g_.coin()}};
    if (g_.coin()) s.value.kind = TextControlValue{g_.text()};
    else s.value.kind = UnavailableControlValue{static_cast<ControlValueReason>(g_.below(4))};
    // Two draws give three states: the first decides whether the flag is present, the second its
    // value.
    if (g_.coin()) s.multi_line = g_.coin();
    return s;
  }

 private:
  // Every draw advances this one state, so adding, removing or reordering a draw changes all the
  // content generated after it.
  testing::Generator g_;
};

// Counts agree for a block and, recursively, for what it holds.
void expect_nested_counts_agree(const Block& block);
// This overload and the one for blocks call each other, because a field's result may hold blocks
// and those hold inlines again. The declaration above makes that possible.
void expect_nested_counts_agree(const Inline& item) {
  expect_counts_agree(item);
  if (const auto* control = std::get_if<ControlInline>(&item.kind.kind))
    for (const Inline& inner : control->inlines) expect_nested_counts_agree(inner);
  if (const auto* field = std::get_if<FieldInline>(&item.kind.kind)) {
    expect_counts_agree(*field->cached_result);
    if (const auto* result = std::get_if<BlocksResult>(&field->cached_result->kind))
      for (const Block& inner : result->blocks) expect_nested_counts_agree(inner);
  }
}
void expect_nested_counts_agree(const Block& block) {
  expect_counts_agree(block);
  const auto* paragraph = std::get_if<ParagraphBlock>(&block.kind.kind);
  if (paragraph != nullptr)
    for (const Inline& item : paragraph->paragraph.inlines) expect_nested_counts_agree(item);
  if (const auto* table = std::get_if<TableBlock>(&block.kind.kind))
    for (const TableRow& row : table->table.rows) {
      // Rows are checked on their own as well as through their block, so a wrong count is reported
      // at the smallest part that shows it.
      expect_counts_agree(row);
      for (const TableCell& cell : row.cells)
        for (const Block& inner : cell.blocks) expect_nested_counts_agree(inner);
    }
  if (const auto* control = std::get_if<ControlBlock>(&block.kind.kind))
    for (const Block& inner : control->blocks) expect_nested_counts_agree(inner);
}

TEST(GeneratedDocuments, WrittenReadAndWrittenAgainToTheSameBytes) {
  // The fixed seed gives the same sequence of documents on each run, so a failing round can be
  // reproduced.
  ContentGenerator generate(20261217);
  for (int round = 0; round < 150; ++round) {
    DocxStructuredContent document = generate.document();
    document.schema_version = kSchemaVersion;
    const std::string text = text_of(document);
    expect_counts_agree(document);
    auto back = DocxStructuredContent::deserialize(text);
    // Ends the test before the result is dereferenced, and prints the whole text so that the
    // failing input is at hand.
    ASSERT_TRUE(back.has_value()) << back.error().display() << " in " << text;
    // Equal values show that reading lost nothing the comparison sees, and the equal text on the
    // next line shows that writing the value read gives the same bytes.
    EXPECT_EQ(*back, document);
    EXPECT_EQ(text_of(*back), text);
    for (const ExportStory& story : document.stories) {
      expect_counts_agree(story);
      for (const StoryUse& use : story.uses) expect_counts_agree(use);
      for (const Block& block : story.blocks) expect_nested_counts_agree(block);
    }
    // A whole further document is generated just to obtain a random completeness flag. It also
    // advances the generator, so dropping it would change all later rounds.
    ContentControlRead read{kSchemaVersion, AnchorScope::Snapshot, document.included_stories, {}, generate.document().truncated,
                            document.diagnostics};
    // The number of controls cycles through 0 to 3 with the round, so the empty list and lists
    // with commas come up regularly.
    for (int i = round % 4; i > 0; --i) {
      read.controls.push_back(generate.snapshot());
      expect_counts_agree(read.controls.back());
    }
    expect_counts_agree(read);
  }
}

// Tables nested in table cells, far past what a reader takes back: writing, counting and
// dropping them recurse once per level with small frames, so 256 levels fit a 4 MiB stack.
void* nest_tables(void* result) {
  const Anchor anchor{TableAnchor{"body", 0}};
  Block block{"b", anchor, {ParagraphBlock{{"Normal", {}}}}};
  // Each pass wraps the block in a cell, a row, a table and a new block, which is one level of
  // nesting.
  for (int level = 0; level < 256; ++level) {
    TableCell cell{anchor, std::nullopt, 0, 1, 1, VerticalMerge::None, std::nullopt, {}};
    // The cell is built empty and filled by moving, since an initializer list would copy its
    // elements and with them the whole tree so far. The emptied block gets a new value at the end
    // of the pass.
    cell.blocks.push_back(std::move(block));
    TableRow row{false, 0, 0, {}};
    row.cells.push_back(std::move(cell));
    TableData table{1, {}};
    table.rows.push_back(std::move(row));
    block = Block{"b", anchor, {TableBlock{std::move(table)}}};
  }
  // Both facts go into one flag: the count equals the text's length, and reading the text back
  // fails. The tree is a local variable, so it is also destroyed on this thread's small stack.
  const std::string text = text_of(block);
  *static_cast<bool*>(result) = text.size() == block.json_len() && !Block::deserialize(std::string_view(text));
  return nullptr;
}

TEST(NestedContent, TwoHundredFiftySixTablesOnAFourMebibyteStack) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  // Shifting 4 by 20 bits gives 4194304 bytes. The size is set explicitly so that the test does
  // not depend on the platform's default thread stack.
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 4u << 20), 0);
  // The thread writes to this variable through a pointer, so it has to outlive the thread. It
  // starts as false, so only a finished comparison can turn it true.
  bool agreed = false;
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, &nest_tables, &agreed), 0);
  // Joining makes the thread's write visible here and must come before the flag is read or this
  // frame is left.
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);
  // The text is as long as counted, and too deep to be read back.
  EXPECT_TRUE(agreed);
}

}  // namespace
}  // namespace qo::structured
