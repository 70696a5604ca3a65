// Story parts of a package and story keys.
#include "edit/source/story_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "edit/source/story_keys.h"

namespace qo::source {
namespace {

// Makes a package entry from a name and text. The text is copied byte by byte without any check,
// which lets a test supply content that is not XML or not even UTF-8.
reader::PackageEntry entry(std::string name, std::string_view text = "<x/>") {
  return reader::PackageEntry{std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

// Package relationships with a single entry that names the main part. The raw strings end just
// after the opening quotation mark of Target and resume with the closing one, so the target must
// not bring its own quotation marks.
std::string root_rels(std::string_view target) {
  return R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target=")" +
         std::string(target) + R"("/></Relationships>)";
}

// One relationship element. TargetMode is written only when a mode is given, so the default leaves
// the attribute out rather than writing it empty.
std::string relationship(std::string_view id, std::string_view type, std::string_view target,
                         std::string_view mode = "") {
  std::string r = R"(<Relationship Id=")" + std::string(id) + R"(" Type=")" + std::string(type) + R"(" Target=")" +
                  std::string(target) + "\"";
  if (!mode.empty()) r += R"( TargetMode=")" + std::string(mode) + "\"";
  return r + "/>";
}

constexpr std::string_view kHeader = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
constexpr std::string_view kFooter = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";

// Lists the names as the entries spell them, in the order kept. The parts only point to entries,
// so the package's entry list must outlive them.
std::vector<std::string> names_of(const StoryParts& parts) {
  std::vector<std::string> names;
  for (const reader::PackageEntry* e : parts.entries) names.push_back(e->name);
  return names;
}

TEST(StoryParts, KeepsStoryPartsAndTheirRelationships) {
  const std::string rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
      relationship("rId1", kHeader, "header1.xml") + relationship("rId2", kFooter, "footer1.xml") +
      relationship("rId3", kHeader, "http://example.invalid/h.xml", "External") +
      relationship("rId4", "http://purl.oclc.org/ooxml/officeDocument/relationships/header", "header9.xml") +
      relationship("rId5", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes",
                   "footnotes1.xml") +
      "</Relationships>";
  // The kept names follow the order of this list. header9.xml is left out because its relationship
  // type is in another namespace than the two constants, and footnotes1.xml although a footnotes
  // relationship names it; word/footnotes.xml is kept with no relationship leading to it.
  std::vector<reader::PackageEntry> entries = {
      entry("_rels/.rels", root_rels("word/document.xml")),
      entry("Word/Document.xml"),
      entry("word/_rels/document.xml.rels", rels),
      entry("word/styles.xml"),
      entry("word/header1.xml"),
      entry("word/_rels/header1.xml.rels"),
      entry("word/footer1.xml"),
      entry("word/header9.xml"),
      entry("word/footnotes1.xml"),
      entry("word/footnotes.xml"),
      entry("word/_rels/footnotes.xml.rels"),
      entry("word/comments.xml"),
      entry("word/media/image1.png"),
      entry("docProps/core.xml"),
  };
  const StoryParts parts = collect_story_parts(entries);
  // The main part's name is spelled as in the relationship target, while the entry found for it is
  // spelled "Word/Document.xml": the two are matched without regard to case.
  EXPECT_EQ(parts.main_part, "word/document.xml");
  EXPECT_EQ(names_of(parts), (std::vector<std::string>{"Word/Document.xml", "word/_rels/document.xml.rels",
                                                        "word/header1.xml", "word/_rels/header1.xml.rels",
                                                        "word/footer1.xml", "word/footnotes.xml",
                                                        "word/_rels/footnotes.xml.rels", "word/comments.xml"}));
}

TEST(StoryParts, MainPartFallbacks) {
  // A main part at the package root has its relationships under "_rels/".
  const std::string rels = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
                           relationship("rId1", kHeader, "h.xml") + "</Relationships>";
  const std::vector<reader::PackageEntry> at_root = {entry("_rels/.rels", root_rels("document.xml")),
                                                     entry("document.xml"), entry("_rels/document.xml.rels", rels),
                                                     entry("h.xml"), entry("word/_rels/document.xml.rels", rels)};
  // The header target resolves against the folder of the main part: "h.xml" here and "word/h.xml"
  // in the next case. The relationships under "word/" do not belong to a main part at the root and
  // are left out.
  StoryParts root = collect_story_parts(at_root);
  EXPECT_EQ(root.main_part, "document.xml");
  EXPECT_EQ(names_of(root), (std::vector<std::string>{"document.xml", "_rels/document.xml.rels", "h.xml"}));
  // No package relationships: the usual name, and its relationships are looked for.
  const std::vector<reader::PackageEntry> unrelated = {entry("word/document.xml"),
                                                       entry("word/_rels/document.xml.rels", rels), entry("word/h.xml"),
                                                       entry("word/_rels/document.xml.rels", "<broken")};
  // Two entries share the relationships' name, the second of them unreadable. Both are kept, and
  // the header is still found through the first.
  StoryParts plain = collect_story_parts(unrelated);
  EXPECT_EQ(plain.main_part, "word/document.xml");
  EXPECT_EQ(names_of(plain), (std::vector<std::string>{"word/document.xml", "word/_rels/document.xml.rels",
                                                        "word/h.xml", "word/_rels/document.xml.rels"}));
  // Unreadable relationships drop the headers and footers, nothing else.
  const std::vector<reader::PackageEntry> unreadable = {entry("word/document.xml"),
                                                        entry("word/_rels/document.xml.rels", "<broken"),
                                                        entry("word/h.xml"), entry("word/comments.xml")};
  StoryParts broken = collect_story_parts(unreadable);
  EXPECT_EQ(names_of(broken), (std::vector<std::string>{"word/document.xml", "word/_rels/document.xml.rels",
                                                         "word/comments.xml"}));
}

TEST(StoryParts, PartEntriesAreReadOnce) {
  const std::vector<reader::PackageEntry> entries = {entry("Word/Footnotes.xml", "<notes/>"),
                                                     entry("word/comments.xml", "\xFF\xFE")};
  // The parts are built by hand with pointers into the entry list, which must not grow or move
  // while they are in use.
  const StoryParts parts{"word/document.xml", {&entries[0], &entries[1]}};
  std::vector<PartTextEntry> collected;
  // The first call creates the collected entry with its text and kind 3. The second names the same
  // part in other letters, so it only appends its item, and its kind 9 is ignored. The third
  // brings no item and changes nothing. The last two create no entry, which leaves one entry with
  // two items.
  collect_part_entry(parts, collected, "word/footnotes.xml", 3, PartItem{{1, 2}, std::nullopt});
  collect_part_entry(parts, collected, "WORD/FOOTNOTES.XML", 9, PartItem{{}, "x"});
  collect_part_entry(parts, collected, "word/footnotes.xml", 4, std::nullopt);
  collect_part_entry(parts, collected, "word/comments.xml", 5, PartItem{});  // not UTF-8
  collect_part_entry(parts, collected, "word/endnotes.xml", 4, PartItem{});  // absent
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].name, "Word/Footnotes.xml");
  EXPECT_EQ(collected[0].text, "<notes/>");
  EXPECT_EQ(collected[0].kind, 3u);
  EXPECT_EQ(collected[0].items, (std::vector<PartItem>{{{1, 2}, std::nullopt}, {{}, "x"}}));
}

TEST(StoryKeys, BasesAndSourceParts) {
  // Table and control suffixes are removed repeatedly from the end, so "body:sdt2:t0" loses both.
  // A plain number such as the 4 in "comment:4" is no suffix and stays. In "fn:t5" the part after
  // the colon reads as a table suffix, which leaves "fn" with no note id.
  const struct {
    std::string_view key, base;
  } bases[] = {{"hf:rId7:t3", "hf:rId7"}, {"body:sdt2:t0", "body"}, {"fn:t5", "fn"}, {"body", "body"},
               {":t1", ""},           {"comment:4:sdt0", "comment:4"}};
  for (const auto& b : bases) EXPECT_EQ(base_story_key(b.key), b.base) << b.key;

  StoryIndex index{"Word/Document.xml", {{"hf:rId1", "word/header1.xml", std::nullopt, StoryKind::Header},
                                         {"hf:rId2", std::nullopt, std::nullopt, StoryKind::Footer}}, {}};
  // The index has two entries, at 0 and 1. Position 7 for hf:rId3 lies beyond them, so the lookup
  // has to check the range before it reads an entry.
  index.story_positions = {{"hf:rId1", 0}, {"hf:rId2", 1}, {"hf:rId3", 7}};
  // The body takes the main part's name as the index spells it, and note and comment keys give
  // fixed part names, even "en:" with an empty id. "fn:t5" shrinks to "fn", which has no colon
  // left, and gives no part. The last three fail in different ways: an entry without a part, a
  // position out of range and a key that is not in the index.
  const struct {
    std::string_view key;
    std::optional<std::string> part;
  } parts[] = {
      {"body:t0", "Word/Document.xml"},     {"fn:12:t0", "word/footnotes.xml"}, {"en:", "word/endnotes.xml"},
      {"comment:4", "word/comments.xml"},   {"fn:t5", std::nullopt},            {"hf:rId1:sdt3", "word/header1.xml"},
      {"hf:rId2", std::nullopt},            {"hf:rId3", std::nullopt},          {"hf:rId9", std::nullopt},
  };
  for (const auto& p : parts) EXPECT_EQ(story_source_part(index, p.key), p.part) << p.key;
}

}  // namespace
}  // namespace qo::source
