// The source view built from a model copy, with and without story parts.
#include "edit/source/source_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/source/story_parts.h"
#include "package/reader/package_reader.h"
#include "seed/seed_fixtures.h"
#include "zip/zip_fixture.h"

namespace qo::source {
namespace {

constexpr const char* kViewW = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
constexpr const char* kViewR = R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
constexpr const char* kViewRelsNs = R"(xmlns="http://schemas.openxmlformats.org/package/2006/relationships")";

// Writes the relationships part of the main document. The relationship type is chosen by how the
// target's name starts, and a target that fits none of the tested prefixes is typed as comments,
// so another kind of part needs its own case here. Ids and targets are spliced in unescaped and
// must already be valid attribute text.
std::string view_rels_of(const std::vector<std::pair<std::string, std::string>>& targets) {
  std::string rels = std::string("<Relationships ") + kViewRelsNs + ">";
  for (const auto& [id, target] : targets) {
    const std::string type = target.starts_with("header") ? "header" : target.starts_with("footer") ? "footer"
                             : target.starts_with("footnotes") ? "footnotes"
                             : target.starts_with("fontTable") ? "fontTable" : "comments";
    rels += "<Relationship Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
            type + "\" Target=\"" + target + "\"/>";
  }
  return rels + "</Relationships>";
}

// An in-memory package kept as name and content pairs, so that a test can take the sample, replace
// the content of one part and only then open it.
struct ViewPackage {
  std::vector<std::pair<std::string, std::string>> parts;

  // Zips the parts and parses the bytes. A parse failure is recorded as a test failure with its
  // message, and an empty package is returned so that the caller never dereferences an absent
  // result.
  reader::ParsedPackage open(const package::ParseLimits& limits = {}) const {
    const std::string zip = test::zip_of(parts);
    auto parsed = reader::parse_docx_package({reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()}, {}, limits);
    EXPECT_TRUE(parsed.has_value()) << (parsed ? "" : parsed.error().message());
    return parsed ? std::move(*parsed) : reader::ParsedPackage{};
  }
};

std::string view_document_of(const std::string& body) {
  return std::string("<w:document ") + kViewW + " " + kViewR + "><w:body>" + body + "</w:body></w:document>";
}

// The package most tests here start from. Both rId1 and rId2 lead to header1.xml, so one part has
// to yield the two stories hf:rId1 and hf:rId2. Note id 3 and comment id 0 must match the
// references in the body text below.
ViewPackage sample_package() {
  const std::string header = std::string("<w:hdr ") + kViewW + "><w:p><w:r><w:t>head</w:t></w:r></w:p></w:hdr>";
  const std::string notes = std::string("<w:footnotes ") + kViewW +
                            "><w:footnote w:id=\"3\"><w:p><w:r><w:t>note</w:t></w:r></w:p></w:footnote></w:footnotes>";
  const std::string comments = std::string("<w:comments ") + kViewW +
                               "><w:comment w:id=\"0\" w:author=\"A\"><w:p><w:r><w:t>c</w:t></w:r></w:p></w:comment>"
                               "</w:comments>";
  // The first name is padded and the second is nothing but spaces: the view is expected to list
  // "Body Font" without the padding, and no empty name.
  const std::string fonts = std::string("<w:fonts ") + kViewW + "><w:font w:name=\" Body Font \"><w:altName w:val=\"Alt\"/>"
                            "</w:font><w:font w:name=\"  \"/></w:fonts>";
  const std::string body =
      "<w:p><w:commentRangeStart w:id=\"0\"/><w:r><w:t>one</w:t></w:r><w:commentRangeEnd w:id=\"0\"/>"
      "<w:r><w:footnoteReference w:id=\"3\"/></w:r></w:p>"
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId1\"/>"
      "<w:headerReference w:type=\"first\" r:id=\"rId2\"/></w:sectPr>";
  return ViewPackage{{
      {"_rels/.rels", std::string("<Relationships ") + kViewRelsNs +
                          "><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", view_document_of(body)},
      {"word/_rels/document.xml.rels",
       view_rels_of({{"rId1", "header1.xml"}, {"rId2", "header1.xml"}, {"rId3", "footnotes.xml"}, {"rId4", "comments.xml"},
                {"rId5", "fontTable.xml"}})},
      {"word/header1.xml", header},
      {"word/footnotes.xml", notes},
      {"word/comments.xml", comments},
      {"word/fontTable.xml", fonts},
  }};
}

// Returns the keys in the order of the story records, so the comparisons below check the seeding
// order as well as the set of stories.
std::vector<std::string> view_story_keys(const SourceView& view) {
  std::vector<std::string> keys;
  for (const seed::StoryRecord& story : view.seeding.story_records) keys.push_back(story.key);
  return keys;
}

TEST(SourceView, WithoutStoryPartsSeedsTheStoriesButNotTheComments) {
  reader::ParsedPackage parsed = sample_package().open();
  // The document is moved out of the parsed package, so nothing below may read it again; the
  // second build in this test opens a fresh package instead.
  auto view = build_source_view(std::move(parsed.document), std::nullopt);
  ASSERT_TRUE(view) << view.error().message;
  const SourceRecord& record = *view->source;
  EXPECT_EQ(record.main_part, "word/document.xml");
  EXPECT_FALSE(record.in_paragraph_placement);
  EXPECT_FALSE(record.control_content.has_value());
  // The body comes first, then one story for each header reference, then the note. The comment
  // gets no story, though the record still lists it. The outer parentheses keep the commas inside
  // the braces from splitting the macro's arguments.
  EXPECT_EQ(view_story_keys(*view), (std::vector<std::string>{"body", "hf:rId1", "hf:rId2", "fn:3"}));
  // Four stories but three sources, since the body has no entry here. The last field of a source
  // is the relationship id for a header and the note id for a footnote.
  ASSERT_EQ(view->story_sources.size(), 3u);
  EXPECT_EQ(view->story_sources[0], (StorySource{"hf:rId1", StoryKind::Header, "rId1"}));
  EXPECT_EQ(view->story_sources[2], (StorySource{"fn:3", StoryKind::Footnote, "3"}));
  EXPECT_EQ(record.seeded_texts, (std::unordered_set<std::string>{"0"}));
  ASSERT_EQ(record.comments.size(), 1u);
  EXPECT_EQ(record.comments[0].author, "A");
  EXPECT_EQ(record.story_entries.size(), 3u);
  // The key names a table inside the header story: the suffix ":t0" has to be dropped before
  // hf:rId2 can be looked up and its part found.
  EXPECT_EQ(story_source_part(record, "hf:rId2:t0"), "word/header1.xml");
  EXPECT_TRUE(record.part_relationships.contains("word/document.xml"));
  EXPECT_TRUE(view->fonts.contains("Body Font"));
  EXPECT_TRUE(view->fonts.contains("Alt"));
  EXPECT_FALSE(view->fonts.contains(""));
  EXPECT_TRUE(record.styles.resolve_styles);
  EXPECT_TRUE(view->seeding.seed_tables.markers.empty());  // the tables moved into the record

  // Without font names the same stories are seeded.
  auto unnamed = build_source_view(sample_package().open().document, std::nullopt, seed::FontNames::Skip);
  ASSERT_TRUE(unnamed) << unnamed.error().message;
  EXPECT_TRUE(unnamed->fonts.empty());
  EXPECT_EQ(view_story_keys(*unnamed), view_story_keys(*view));
}

// Two footnotes with one id: two index entries, one key position, one seeded story.
TEST(SourceView, RepeatedNoteIdsSeedOneStory) {
  ViewPackage package = sample_package();
  // Bound by reference, so the assignment changes the package itself; a copy would leave the
  // sample's single footnote in place.
  for (auto& [name, data] : package.parts)
    if (name == "word/footnotes.xml")
      data = std::string("<w:footnotes ") + kViewW + "><w:footnote w:id=\"3\"><w:p/></w:footnote>"
             "<w:footnote w:id=\"3\"><w:p><w:r><w:t>second</w:t></w:r></w:p></w:footnote></w:footnotes>";
  reader::ParsedPackage parsed = package.open();
  auto view = build_source_view(std::move(parsed.document), std::nullopt);
  ASSERT_TRUE(view) << view.error().message;
  EXPECT_EQ(view_story_keys(*view), (std::vector<std::string>{"body", "hf:rId1", "hf:rId2", "fn:3"}));
  // Two headers and two footnotes fill the entries 0 to 3. The repeated key keeps the position of
  // the first footnote, 2; if the later one replaced it, the position would be 3.
  EXPECT_EQ(view->source->story_entries.size(), 4u);
  EXPECT_EQ(view->source->story_positions.at("fn:3"), 2u);
}

TEST(SourceView, WithStoryPartsPlacesMarkersInParagraphs) {
  reader::ParsedPackage parsed = sample_package().open();
  // The story parts hold pointers to the package's entries, so the parsed package has to stay
  // alive while they are used. Only its document is moved away below.
  StoryParts parts = collect_story_parts(parsed.entries);
  auto view = build_source_view(std::move(parsed.document), std::move(parts));
  ASSERT_TRUE(view) << view.error().message;
  EXPECT_TRUE(view->source->in_paragraph_placement);
  EXPECT_EQ(view->source->main_part, "word/document.xml");
}

TEST(SourceView, RawBlocksCarryTheirStoryPaths) {
  // An unknown block element is kept as raw XML.
  reader::ParsedPackage parsed =
      ViewPackage{{{"word/document.xml", view_document_of("<w:p/><x:custom xmlns:x=\"urn:x\" x:val=\"1\"/><w:p/>")}}}.open();
  auto view = build_source_view(std::move(parsed.document), std::nullopt);
  ASSERT_TRUE(view) << view.error().message;
  const auto& raw = view->source->seed_tables.raw_blocks;
  // Stops the test unless there is exactly one raw block, as the lines below index into the list;
  // the path is checked for the same reason before its first step is read.
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].story_key, "body");
  ASSERT_FALSE(raw[0].path.empty());
  EXPECT_TRUE(std::holds_alternative<seed::BodyStep>(raw[0].path[0]));
}

// Tables nested up to the readers' ceiling, the innermost holding a field: the view builds on a
// thread with a 4 MiB stack.
TEST(SourceView, DeepestNestingBuildsOnASmallStack) {
  std::string inner = R"(<w:p><w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)";
  // Each round wraps the content in three more elements: table, row and cell. After 255 rounds
  // that is 765 levels, plus two around the body and four in the innermost field paragraph, 771 in
  // all and well within the XML depth of 2048 set below. The 255 tables stay one under the nesting
  // limit of 256.
  for (int i = 0; i < 255; ++i) inner = "<w:tbl><w:tr><w:tc>" + inner + "<w:p/></w:tc></w:tr></w:tbl><w:p/>";
  package::ParseLimits limits;
  limits.nestingDepth = 256;
  limits.xmlDepth = 2048;
  reader::ParsedPackage parsed = ViewPackage{{{"word/document.xml", view_document_of(inner)}}}.open(limits);
  // Parsing is done before this call, so only the view's work runs on the small stack. The view is
  // local to the lambda, so its destruction runs there too. A failed ASSERT leaves just the
  // lambda.
  seed_test::on_small_stack([&] {
    auto view = build_source_view(std::move(parsed.document), std::nullopt);
    ASSERT_TRUE(view) << view.error().message;
    EXPECT_FALSE(view->seeding.canonical_texts->empty());
    // More than 255 means at least 256 records, enough for the body and one for each nested table.
    EXPECT_GT(view->seeding.story_records.size(), 255u);
  });
}

// Two header relationships naming one part: its controls count once, under the first story.
TEST(SourceView, SharedHeaderPartsCountTheirControlsOnce) {
  ViewPackage package = sample_package();
  for (auto& [name, data] : package.parts)
    if (name == "word/header1.xml")
      data = std::string("<w:hdr ") + kViewW + "><w:sdt><w:sdtPr><w:tag w:val=\"h\"/></w:sdtPr><w:sdtContent><w:p/>"
             "</w:sdtContent></w:sdt></w:hdr>";
  reader::ParsedPackage parsed = package.open();
  auto view = build_source_view(std::move(parsed.document), std::nullopt);
  ASSERT_TRUE(view) << view.error().message;
  const ControlPropertyCounts counts = count_seeded_control_properties(view->seeding, *view->source);
  // Both header stories read the same part, so counting per story would give 2. One key with a
  // count of 1 shows that the shared part was counted once.
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts.begin()->first.first, "word/header1.xml");
  EXPECT_EQ(counts.begin()->second, 1u);
}

TEST(SourceView, NestedControlPropertiesAreCounted) {
  // Four objects have the kind sdt, one of them nested in another, but the total expected below is
  // 3: two under an empty properties string and one under another key. The text item and the bare
  // number 5 must be passed over without an error.
  const json::Value content = seed_test::J(R"([
      {"kind":"sdt","payload":{"rawPropertiesXml":"<w:sdtPr><w:tag w:val=\"a\"/></w:sdtPr>","content":[
        {"kind":"sdt","payload":{"content":[]}},{"kind":"text","payload":{}}]}},
      {"kind":"sdt","payload":{"rawPropertiesXml":7}}, {"kind":"sdt"}, 5])");
  ControlPropertyCounts counts;
  count_nested_control_properties(content, "word/document.xml", counts);
  EXPECT_EQ(counts.size(), 2u);
  // Indexing the map would insert a missing key, so the number of keys is checked before this
  // line.
  EXPECT_EQ((counts[{"word/document.xml", ""}]), 2u);
  std::uint64_t total = 0;
  for (const auto& [key, count] : counts) total += count;
  EXPECT_EQ(total, 3u);
}

}  // namespace
}  // namespace qo::source
