// Source stories and the control inventory: raw blocks and comments tied back to their parts,
// controls found there, and the package's controls reconciled with the seeded ones.
#include "edit/source/stories/source_stories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sha256.h"
#include "edit/core/content_control_block.h"
#include "seed/seed_fixtures.h"
#include "package/parse_budget.h"
#include "package/parse_limits.h"
#include "xml/xml_reader.h"

namespace qo::source {
namespace {

constexpr const char* kStoriesW = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";

// The entry holds a byte copy of `text`, so a test can hash the same string later and expect the
// digest of the part it handed over.
reader::PackageEntry part_entry(std::string name, const std::string& text) {
  return {std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

// The notes are direct children of the root, so an expected path starts with the note's own index:
// {1, 1} is the second child of the second note.
std::string notes_part(const std::string& notes) {
  return std::string("<w:footnotes ") + kStoriesW + ">" + notes + "</w:footnotes>";
}

// The body is the root's child 0, so expected paths into the document start with 0: the second
// block of the body is {0, 1}.
std::string document_part(const std::string& body) {
  return std::string("<w:document ") + kStoriesW + "><w:body>" + body + "</w:body></w:document>";
}

// `index` is the block's number within its story. It picks the slot in `raw_block_anchors` and
// shows up in the fallback control id, as the 1 in "body|raw1#0".
seed::SeededRawBlock raw_block(std::string story, seed::SourcePath path, std::string xml, std::uint64_t index) {
  return {std::move(story), std::move(path), std::move(xml), index};
}

// The tests add just the comments, stories or raw blocks they need; whatever they leave empty has
// nothing to be tied to the package.
std::shared_ptr<SourceRecord> fresh_record() {
  auto record = std::make_shared<SourceRecord>();
  record->main_part = "word/document.xml";
  return record;
}

// An anchor is the part's name, the digest of the whole part and the child indexes from the root
// down to the element. `bytes` must be exactly the text given to `part_entry`, or the digests
// differ. An empty path stands for the root element itself.
structured::Anchor part_anchor(std::string part, const std::string& bytes, std::vector<std::uint32_t> path) {
  return {structured::SourcePartAnchor{std::move(part), sha256_hex(bytes), std::move(path)}};
}

// Two comments in the part share the id 5 once spaces are trimmed, and the first one wins. Its
// control is at {0, 0, 0}: comment 0, paragraph 0, control 0. Had the second been read too, there
// would be another control at {1, 0, 0}.
TEST(SourceStories, CommentsAreAnchoredByTrimmedPartId) {
  const std::string comments = std::string("<w:comments ") + kStoriesW +
                               "><w:comment w:id=\" 5 \"><w:p><w:sdt><w:sdtContent/></w:sdt></w:p></w:comment>"
                               "<w:comment w:id=\"5\"><w:p><w:sdt/></w:p></w:comment></w:comments>";
  auto record = fresh_record();
  record->comments.push_back({"5", {}, {}, {}, false, {}});
  // Comment 7 has a control in its model body but no element in the part, so the control can be
  // counted but not anchored.
  record->comments.push_back({"7", {}, {}, {}, false, {seed_test::J(R"({"type":"paragraph","content":[{"type":"inlineSdt"}]})")}});
  read_source_stories(*record, {part_entry("word/comments.xml", comments)}, {}, {});
  ASSERT_EQ(record->comment_anchors.size(), 1u);
  EXPECT_EQ(record->comment_anchors.at("5"), part_anchor("word/comments.xml", comments, {0}));
  ASSERT_EQ(record->raw_controls.size(), 1u);  // the second comment "5" is skipped with its body
  EXPECT_EQ(record->raw_controls[0].story, "comment:5");
  EXPECT_EQ(record->raw_controls[0].anchor, part_anchor("word/comments.xml", comments, {0, 0, 0}));
  EXPECT_EQ(record->unlocated_control_sources, 1u);  // comment 7 holds a control and is not in the part
  EXPECT_TRUE(record->control_content.has_value());

  // The same part read for a record without comments gives neither anchors nor controls: the
  // record's comments decide what is looked up.
  auto without_comments = fresh_record();
  read_source_stories(*without_comments, {part_entry("word/comments.xml", comments)}, {}, {});
  EXPECT_TRUE(without_comments->comment_anchors.empty());
  EXPECT_TRUE(without_comments->raw_controls.empty());
}

// A raw block is tied to its part when its path leads to an element whose XML still matches the
// block's. The five blocks cover a direct child, a block inside a table cell, an index past the
// end, changed XML and the empty path.
TEST(SourceStories, RawBlocksAreLocatedInTheirParts) {
  const std::string notes = notes_part(
      "<w:footnote w:id=\"0\"/><w:footnote w:id=\" 1 \"><w:p/><x:custom xmlns:x=\"urn:x\" x:val=\"a&#10;b\"/>"
      "<w:tbl><w:tr><w:tc><w:p/><x:odd xmlns:x=\"urn:x\" x:n=\"1\"/></w:tc></w:tr></w:tbl></w:footnote>");
  auto record = fresh_record();
  const seed::SourcePath note = {seed::ChildStep{"footnote", "1"}};
  // Builds a path below footnote 1, which is the root's child 1 because footnote 0 comes before
  // it.
  auto with = [&](std::vector<seed::RawBlockStep> more) {
    seed::SourcePath path = note;
    path.insert(path.end(), more.begin(), more.end());
    return path;
  };
  record->seed_tables.raw_blocks = {
      raw_block("fn:1", with({seed::BlockStep{1}}), "<x:custom xmlns:x=\"urn:x\" x:val=\"a&#10;b\"/>", 3),
      raw_block("fn:1:t0:r0c0", with({seed::BlockStep{2}, seed::RowStep{0}, seed::CellStep{0}, seed::BlockStep{1}}),
                "<x:odd xmlns:x=\"urn:x\" x:n=\"1\"/>", 0),
      raw_block("fn:1", with({seed::BlockStep{3}}), "<w:p/>", 4),         // past the end of the blocks
      raw_block("fn:1", with({seed::BlockStep{0}}), "<w:p w:changed=\"1\"/>", 5),  // XML changed in the model
      raw_block("fn:9", {}, notes, 0),                                    // empty path: the root
  };
  // The entry's name is in mixed case while the expected anchors name the part in lower case, so
  // part names must match without regard to case.
  read_source_stories(*record, {part_entry("Word/Footnotes.xml", notes)}, {}, {});
  // The read uses up the seeded raw blocks, those it could not locate included.
  EXPECT_TRUE(record->seed_tables.raw_blocks.empty());
  const auto& anchors = record->raw_block_anchors.at("fn:1");
  // Slots run up to the highest located index. Block 3 is found, so there are four slots, with 0
  // to 2 empty; blocks 4 and 5 are not found and do not lengthen the list.
  ASSERT_EQ(anchors.size(), 4u);
  EXPECT_FALSE(anchors[0] || anchors[1] || anchors[2]);
  EXPECT_EQ(anchors[3], part_anchor("word/footnotes.xml", notes, {1, 1}));
  // Read from the root: note 1, its child 2 (the table), row 0, cell 0, and the second block of
  // that cell.
  EXPECT_EQ(record->raw_block_anchors.at("fn:1:t0:r0c0")[0], part_anchor("word/footnotes.xml", notes, {1, 2, 0, 0, 1}));
  // The story's kind is enough to choose the part: there is no footnote 9, yet the empty path
  // still gives the root of the footnotes.
  EXPECT_EQ(record->raw_block_anchors.at("fn:9")[0], part_anchor("word/footnotes.xml", notes, {}));
}

// A control in a located raw block is anchored in the part, and one in a block that cannot be
// located is anchored through the block's own XML. A block that is neither located nor readable by
// itself, but mentions control markup, is counted as an unlocated source.
TEST(SourceStories, ControlsInRawBlocksAndUnlocatedSources) {
  const std::string control = "<w:sdt><w:sdtPr><w:tag w:val=\"k\"/></w:sdtPr><w:sdtContent><w:p/></w:sdtContent></w:sdt>";
  const std::string document = document_part("<w:p/><x:wrap xmlns:x=\"urn:x\">" + control + "</x:wrap>");
  auto record = fresh_record();
  record->seed_tables.raw_blocks = {
      raw_block("body", {seed::BodyStep{}, seed::BlockStep{1}}, "<x:wrap xmlns:x=\"urn:x\">" + control + "</x:wrap>", 0),
      raw_block("body", {seed::BodyStep{}, seed::BlockStep{7}}, "<x:wrap xmlns:x=\"urn:x\">" + control + "</x:wrap>", 1),
      raw_block("body", {seed::BodyStep{}, seed::BlockStep{1}}, "<x:wrap xmlns:x=\"urn:x\"><w:sdtContent>", 2),
      raw_block("body", {seed::BodyStep{}, seed::BlockStep{9}}, "<x:wrap xmlns:x=\"urn:x\"><w:sdtContent>", 3),
  };
  // Raw blocks of comments are passed as an argument of their own, apart from the seeded tables.
  // This one is as broken as the last two body blocks, which shows that the count below leaves it
  // out.
  std::vector<seed::SeededRawBlock> comment_blocks = {raw_block("comment:1", {seed::CommentStep{"1"}}, "<a><sdtContent>", 0)};
  read_source_stories(*record, {part_entry("word/document.xml", document)}, std::move(comment_blocks), {});
  ASSERT_EQ(record->raw_controls.size(), 2u);
  // Body 0, the wrapper at 1, then the control as the wrapper's child 0.
  EXPECT_EQ(record->raw_controls[0].anchor, part_anchor("word/document.xml", document, {0, 1, 0}));
  EXPECT_EQ(record->raw_controls[0].properties.tag, "k");
  // There is no block 7 in the body, so the control is named by the raw block's index, 1, and
  // after the "#" by its path inside that block's XML, child 0.
  EXPECT_EQ(record->raw_controls[1].anchor, (structured::Anchor{structured::ControlAnchor{"body", "body|raw1#0"}}));
  EXPECT_EQ(record->unlocated_control_sources, 2u);  // the two broken body blocks; the comment's is not scanned
  // The control inside the located raw block joins its group's summary, not the anchors.
  EXPECT_TRUE(record->unheld_control_anchors.empty());
  EXPECT_EQ(record->control_content->size(), 1u);
}

// When the part gives no tree to locate blocks in, each raw block is parsed by itself. The first
// yields its control; the second is cut off inside a tag and can only be counted.
TEST(SourceStories, UnreadablePartsFallBackToTheBlocksOwnXml) {
  // The tags are balanced, so the nesting of 300 levels is what sets this part apart from the ones
  // the other tests read.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<w:x>";
  for (int i = 0; i < 300; ++i) deep += "</w:x>";
  const std::string document = document_part(deep);
  auto record = fresh_record();
  record->seed_tables.raw_blocks = {
      raw_block("body", {seed::BodyStep{}, seed::BlockStep{0}}, std::string("<w:sdt ") + kStoriesW + "><w:sdtContent/></w:sdt>", 0),
      raw_block("body", {seed::BodyStep{}, seed::BlockStep{1}}, "<w:sdtContent", 1)};
  read_source_stories(*record, {part_entry("word/document.xml", document)}, {}, {});
  ASSERT_EQ(record->raw_controls.size(), 1u);
  // Nothing follows the "#" because the control is the root of the block's XML; a control one
  // level down would have its child index there.
  EXPECT_EQ(record->raw_controls[0].anchor, (structured::Anchor{structured::ControlAnchor{"body", "body|raw0#"}}));
  EXPECT_EQ(record->unlocated_control_sources, 1u);
  EXPECT_TRUE(record->raw_block_anchors.empty());
}

// Property counts are keyed by normalized XML, so expected keys must go through the same
// normalization as the controls read from the package. A control without properties has the empty
// key instead.
std::string properties_key(const std::string& properties) { return edit::normalize_sdt_properties_xml(properties); }

// Controls are grouped by part and normalized properties, and each group's number in the package
// is set against the number the model seeded. What is left over counts as unheld.
TEST(SourceStories, InventoryReconcilesPackageControlsWithSeededOnes) {
  const std::string properties = "<w:sdtPr><w:tag w:val=\"a\"/></w:sdtPr>";
  auto sdt = [&](const std::string& content) {
    return "<w:sdt>" + properties + "<w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
  };
  const std::string header = std::string("<w:hdr ") + kStoriesW + ">" + sdt("<w:p/>") + sdt("<w:p/>") + "</w:hdr>";
  const std::string notes = notes_part("<w:footnote w:id=\"1\">" + sdt("<w:p/>") + "</w:footnote>");
  // Eleven distinct children, more than a group keeps as samples, so that the cut after the first
  // eight can be seen.
  std::string samples;
  for (int i = 0; i < 11; ++i) samples += "<w:e" + std::to_string(i) + "/>";
  // The first two controls have equal properties but hold their children in opposite order. The
  // third has no properties and so forms a group of its own.
  const std::string document = document_part(sdt("<w:tbl/><w:permStart/>") + sdt("<w:permStart/><w:tbl/>") +
                                             "<w:sdt><w:sdtContent>" + samples + "</w:sdtContent></w:sdt>");
  auto record = fresh_record();
  // Ties the header story to its part, which the record must know before the header's controls can
  // be attributed to it.
  record->story_entries.push_back({"hf:rId1", "word/header1.xml", std::nullopt, StoryKind::Header});
  record->story_positions.emplace("hf:rId1", 0);
  // How many controls the model holds in each group: one of the header's two and both of the
  // document's pair. The footnote's control and the one without properties have no entry, which
  // means zero.
  ControlPropertyCounts counts;
  counts[{"word/header1.xml", properties_key(properties)}] = 1;
  counts[{"word/document.xml", properties_key(properties)}] = 2;
  read_source_stories(*record,
                      {part_entry("word/document.xml", document), part_entry("word/header1.xml", header),
                       part_entry("word/footnotes.xml", notes)},
                      {}, counts);
  // Header: two in the package, one seeded. Footnotes: none seeded, listed. Document: the
  // group without properties is not seeded.
  EXPECT_EQ(record->unheld_control_count, 1u + 1u + 1u);
  // The header's surplus is counted without an anchor, since its two controls are alike and
  // nothing tells which one the model holds. The other two groups have no seeded control, so their
  // elements can be named.
  ASSERT_EQ(record->unheld_control_anchors.size(), 2u);
  EXPECT_EQ(record->unheld_control_anchors[0], part_anchor("word/document.xml", document, {0, 2}));
  EXPECT_EQ(record->unheld_control_anchors[1], part_anchor("word/footnotes.xml", notes, {0, 0}));
  ASSERT_TRUE(record->control_content.has_value());
  // The footnote's control is counted and listed but gets no content summary, whereas the
  // document's group without properties, equally unseeded, has one under the empty key.
  EXPECT_FALSE(record->control_content->contains({"word/footnotes.xml", properties_key(properties)}));
  const auto& many = record->control_content->at({"word/document.xml", ""});
  EXPECT_EQ(many.samples.size(), 8u);
  EXPECT_EQ(many.samples.front(), "w:e0");
  EXPECT_EQ(many.samples.back(), "w:e7");
  // Equal samples in another order make the document's group ambiguous; the header's agrees.
  ASSERT_EQ(record->ambiguous_control_groups.size(), 1u);
  const auto& ambiguous = record->ambiguous_control_groups.at({"word/document.xml", properties_key(properties)});
  // One entry for each differing content, in document order. The header's two controls both hold a
  // single paragraph, so that group does not appear.
  EXPECT_EQ(ambiguous.size(), 2u);
  EXPECT_EQ(ambiguous[0].samples, (std::vector<std::string>{"w:tbl", "w:permStart"}));
}

// Controls that wrap rows or cells have no place among a table's blocks, so they are reported
// under the table with the rows or cells they cover. Positions count through wrappers: the row
// inside "inner" is row 1 although it sits in a control, a custom XML element and another control.
TEST(SourceStories, ControlsAroundRowsAndCellsAreFoundByTheirTable) {
  auto sdt = [](const std::string& tag, const std::string& content) {
    return "<w:sdt><w:sdtPr><w:tag w:val=\"" + tag + "\"/></w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
  };
  const std::string row = "<w:tr><w:tc><w:p/></w:tc></w:tr>";
  // Rows 0-1 in "rows" (row 1 also in "inner"), row 2 with "pair" around cells 0-1 and the cell
  // control "one" the model holds (its nested "deep" it does not), row 3 with an empty control.
  const std::string table =
      "<w:tbl><w:tblGrid/>" + sdt("rows", row + "<w:customXml>" + sdt("inner", row) + "</w:customXml>") +
      "<w:tr>" + sdt("pair", "<w:tc/><w:tc/>") + sdt("one", sdt("deep", "<w:tc/>")) + "</w:tr>" +
      "<w:tr><w:tc/><w:sdt><w:sdtPr><w:tag w:val=\"empty\"/></w:sdtPr></w:sdt></w:tr></w:tbl>";
  const std::string document = document_part("<w:p/>" + table);
  auto record = fresh_record();
  // The table is reached through the paths of its cells. Both cells here belong to "body:t0" and
  // must lead to a single entry, while "body" names no table.
  const StoryPaths story_paths = {
      {"body:t0:r0c0", {seed::BodyStep{}, seed::BlockStep{1}, seed::RowStep{0}, seed::CellStep{0}}},
      {"body:t0:r2c1", {seed::BodyStep{}, seed::BlockStep{1}, seed::RowStep{2}, seed::CellStep{1}}},
      {"body", {seed::BodyStep{}}}};
  // The table holds six controls in all. Counting "one" as seeded leaves the five expected below.
  ControlPropertyCounts counts;
  counts[{"word/document.xml", properties_key("<w:sdtPr><w:tag w:val=\"one\"/></w:sdtPr>")}] = 1;
  read_source_stories(*record, {part_entry("word/document.xml", document)}, {}, counts, story_paths);

  // `row` is the first row covered. `first_cell` is empty for a control around rows, and `count`
  // is then a number of rows; otherwise it is a number of cells. "deep" comes after the two cells
  // of "pair", so it starts at cell 2 and covers one. "empty" covers none and has the position the
  // next cell would take, 1.
  struct Expected {
    const char* tag;
    std::vector<std::uint32_t> path;
    std::uint32_t row;
    std::optional<std::uint32_t> first_cell;
    std::uint32_t count;
  };
  const Expected expected[] = {
      {"rows", {0, 1, 1}, 0, std::nullopt, 2},
      {"inner", {0, 1, 1, 1, 1, 0}, 1, std::nullopt, 1},
      {"pair", {0, 1, 2, 0}, 2, 0, 2},
      {"deep", {0, 1, 2, 1, 1, 0}, 2, 2, 1},
      {"empty", {0, 1, 3, 1}, 3, 1, 0},
  };
  ASSERT_EQ(record->table_controls.size(), 1u);
  const std::vector<TableControl>& found = record->table_controls.at("body:t0");
  ASSERT_EQ(found.size(), std::size(expected));
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(found[i].properties.tag, e.tag);
    EXPECT_EQ(found[i].anchor, part_anchor("word/document.xml", document, e.path)) << e.tag;
    EXPECT_EQ(found[i].row, e.row) << e.tag;
    EXPECT_EQ(found[i].first_cell, e.first_cell) << e.tag;
    EXPECT_EQ(found[i].count, e.count) << e.tag;
  }
  // Each is listed from the table, and "one" is the model's: none is left unheld.
  EXPECT_EQ(record->unheld_control_count, 0u);

  // Without the seeded table they stay unheld, as any control the session cannot place.
  auto unplaced = fresh_record();
  // The same part and counts, but no story paths, so no cell leads to the table. "one" is still
  // matched by its count, which leaves five.
  read_source_stories(*unplaced, {part_entry("word/document.xml", document)}, {}, counts);
  EXPECT_TRUE(unplaced->table_controls.empty());
  EXPECT_EQ(unplaced->unheld_control_count, std::size(expected));
}

// Follows each kind of step through one tree and compares the child indexes it arrives at. Steps
// count the model's blocks, rows and cells, whereas the resulting path counts XML children, so a
// wrapper adds indexes to the path without using up a step.
TEST(SourceStories, EveryStepKindFindsItsElementOrNothing) {
  const package::ParseLimits limits;
  package::ParseBudget budget(limits);
  const std::string text = std::string("<w:document ") + kStoriesW +
                           "><w:body><w:p/><w:customXml><w:tbl><w:tr><w:tc><w:p/></w:tc><w:tc><w:sdt><w:sdtContent>"
                           "<w:p/></w:sdtContent></w:sdt></w:tc></w:tr><w:tr><w:sdt><w:sdtContent><w:tc><w:p/><w:p/></w:tc>"
                           "</w:sdtContent></w:sdt></w:tr></w:tbl></w:customXml></w:body>"
                           "<w:footnote w:id=\" 2 \"/><w:comment w:id=\"c1\"/></w:document>";
  // `root` points into `nodes`, which therefore has to live as long as the lookups. The assertion
  // below comes before the first node is used.
  auto nodes = xml::parse_part_xml(text, "word/document.xml", budget);
  ASSERT_TRUE(nodes && !nodes->empty());
  const xml::XmlElement& root = *nodes->front().as_element();
  using seed::BlockStep, seed::BodyStep, seed::CellStep, seed::ChildStep, seed::CommentStep, seed::RowStep,
      seed::SdtContentStep;
  // The table is block 1 but sits in a custom XML element, hence {0, 1, 0}; row 0 and cell 1 add 0
  // and 1.
  const seed::SourcePath cell = {BodyStep{}, BlockStep{1}, RowStep{0}, CellStep{1}};
  // Row 1 has its cell inside a control, so the path runs through the control and its content:
  // after the row's {0, 1, 0, 1} come 0, 0 and the cell's 0.
  const seed::SourcePath wrapped_cell = {BodyStep{}, BlockStep{1}, RowStep{1}, CellStep{0}};
  auto below = [](seed::SourcePath path, std::vector<seed::RawBlockStep> more) {
    path.insert(path.end(), more.begin(), more.end());
    return path;
  };
  auto below_cell = [&](std::vector<seed::RawBlockStep> more) { return below(cell, std::move(more)); };
  // An absent `path` means the steps must find nothing; an empty one means they must arrive at the
  // root.
  struct Case {
    const char* name;
    seed::SourcePath steps;
    std::optional<std::vector<std::uint32_t>> path;
  };
  const Case cases[] = {
      {"empty path is the root", {}, std::vector<std::uint32_t>{}},
      {"body", {BodyStep{}}, std::vector<std::uint32_t>{0}},
      {"note by trimmed id", {ChildStep{"footnote", "2"}}, std::vector<std::uint32_t>{1}},
      {"note not found", {ChildStep{"footnote", "3"}}, std::nullopt},
      {"comment", {CommentStep{"c1"}}, std::vector<std::uint32_t>{2}},
      {"comment not found", {CommentStep{"c2"}}, std::nullopt},
      {"block through a wrapper", {BodyStep{}, BlockStep{1}}, std::vector<std::uint32_t>{0, 1, 0}},
      {"block index at the end", {BodyStep{}, BlockStep{2}}, std::nullopt},
      {"row and cell", cell, std::vector<std::uint32_t>{0, 1, 0, 0, 1}},
      {"row past the end", {BodyStep{}, BlockStep{1}, RowStep{2}}, std::nullopt},
      {"cell past the end", {BodyStep{}, BlockStep{1}, RowStep{0}, CellStep{2}}, std::nullopt},
      {"control content", below_cell({BlockStep{0}, SdtContentStep{}}), std::vector<std::uint32_t>{0, 1, 0, 0, 1, 0, 0}},
      {"no control content", {BodyStep{}, SdtContentStep{}}, std::nullopt},
      {"cell in a control around it", wrapped_cell, std::vector<std::uint32_t>{0, 1, 0, 1, 0, 0, 0}},
      {"that control's content is the cell", below(wrapped_cell, {BlockStep{0}, SdtContentStep{}, BlockStep{1}}),
       std::vector<std::uint32_t>{0, 1, 0, 1, 0, 0, 0, 1}},
      {"that control is the cell's only block", below(wrapped_cell, {BlockStep{0}, BlockStep{0}}), std::nullopt},
  };
  // One set of indexes serves every case, so a lookup must also come out right after earlier cases
  // have used it, those that found nothing included.
  ContainerIndexes indexes;
  for (const Case& c : cases) {
    auto located = locate_block_path(c.steps, root, indexes);
    // Checked before the paths are compared, since `c.path` may be read only when it holds a
    // value.
    ASSERT_EQ(located.has_value(), c.path.has_value()) << c.name;
    if (located) {
      EXPECT_EQ(located->path, *c.path) << c.name;
    }
  }
}

// Internal targets are resolved against the part's folder: "media/a.png" seen from word/ becomes
// "word/media/a.png". An external target is kept as written. rId3 climbs above the package root
// and is dropped, which leaves two of the three relationships.
TEST(SourceStories, StoryPartsGetTheirRelationshipTables) {
  const std::string rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="t" Target="media/a.png"/>)"
      R"(<Relationship Id="rId2" Type="t" Target="http://x.invalid/" TargetMode="External"/>)"
      R"(<Relationship Id="rId3" Type="t" Target="../../../x"/></Relationships>)";
  auto record = fresh_record();
  record->story_entries.push_back({"hf:rId1", "word/header1.xml", std::nullopt, StoryKind::Header});
  // The main part's table is already there before the read, so it is one of the three counted
  // below, beside the header and the footnotes.
  record->part_relationships["word/document.xml"] = {};
  read_source_stories(*record,
                      {part_entry("word/header1.xml", "<w:hdr/>"), part_entry("word/_rels/HEADER1.xml.rels", rels),
                       part_entry("word/footnotes.xml", "<w:footnotes/>")},
                      {}, {});
  EXPECT_EQ(record->part_relationships.size(), 3u);  // no endnotes or comments part in the package
  const RelationshipTargets& header = record->part_relationships.at("word/header1.xml");
  EXPECT_EQ(header.size(), 2u);
  EXPECT_EQ(header.at("rId1"), (RelationshipTarget{false, "word/media/a.png"}));
  EXPECT_EQ(header.at("rId2"), (RelationshipTarget{true, "http://x.invalid/"}));
  // The package has no relationships for the footnotes, yet the part gets a table, an empty one.
  EXPECT_TRUE(record->part_relationships.at("word/footnotes.xml").empty());
}

// A control is an object whose "type" is exactly "blockSdt" or "inlineSdt", at any depth of arrays
// and objects. A similar name, a "type" that is not text, and a bare string with the right word do
// not count.
TEST(SourceStories, ContainsContentControl) {
  struct Case {
    const char* json;
    bool found;
  };
  const Case cases[] = {
      {R"({"type":"blockSdt"})", true},
      {R"([1, {"a":{"b":[{"type":"inlineSdt"}]}}])", true},
      {R"({"type":"sdt","content":[]})", false},
      {R"({"type":5,"x":{"type":"paragraph"}})", false},
      {R"("blockSdt")", false},
  };
  for (const Case& c : cases) EXPECT_EQ(contains_content_control(seed_test::J(c.json)), c.found) << c.json;
}

}  // namespace
}  // namespace qo::source
