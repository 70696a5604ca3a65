/*
 * Checks how a save collects its parts over the entries of an opened package and turns them into
 * an archive. Lookups and replacements go through PackageParts, which maps the standard main part
 * paths to the names the package really uses; finish_package then consumes it, so lookups have to
 * come first. The finished archive is read back with the package reader, which lets the tests
 * compare names, contents and order together. The remaining tests cover media numbering, entries
 * whose content was released, and the wording of save errors.
 */
#include "package/writer/package_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/writer/save_error.h"
#include "package/reader/parts/package_entries.h"

namespace qo::writer {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }
ByteBuffer entry_bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The marker keeps a part that does not exist apart from one that is empty.
std::string text(std::optional<std::span<const std::uint8_t>> part) {
  if (!part) return "<absent>";
  return {reinterpret_cast<const char*>(part->data()), part->size()};
}

// The names and texts of the finished archive, as the package reader reads them back.
std::vector<std::pair<std::string, std::string>> finished(PackageParts parts) {
  auto archive = finish_package(std::move(parts));
  EXPECT_TRUE(archive.has_value());
  std::vector<std::pair<std::string, std::string>> out;
  // The expectation above does not stop the test, so a failed save has to leave before the archive
  // is read.
  if (!archive) return out;
  auto table = reader::read_package_entries(*archive);
  EXPECT_TRUE(table.has_value());
  for (const auto& entry : table->entries) out.emplace_back(entry.name, reader::entry_text(entry));
  return out;
}

// The main part deliberately has an unusual name and the footnotes an unusual case, so a lookup by
// the standard path succeeds only through the mapping or the case-insensitive match.
const std::vector<PackageEntry> kOpened = {
    {"[Content_Types].xml", entry_bytes("types")},
    {"word/main.xml", entry_bytes("main")},
    {"word/_rels/main.xml.rels", entry_bytes("rels")},
    {"WORD/Footnotes.xml", entry_bytes("notes")},
};

PackageParts opened_parts() { return PackageParts(kOpened, "word/main.xml", "word/_rels/main.xml.rels"); }

using Listing = std::vector<std::pair<std::string, std::string>>;

TEST(PackageParts, WithoutChangesTheOpenedEntriesComeBack) {
  EXPECT_EQ(finished(opened_parts()),
            (Listing{{"[Content_Types].xml", "types"}, {"word/main.xml", "main"},
                     {"word/_rels/main.xml.rels", "rels"}, {"WORD/Footnotes.xml", "notes"}}));
}

// A replaced part keeps its stored name and its place in the archive, whatever spelling the put
// used; new parts follow in the order they were first added. The three puts of the numbering part
// therefore leave one entry, holding "n3".
TEST(PackageParts, PutsReplaceInPlaceOrAppend) {
  PackageParts parts = opened_parts();
  parts.put_part("word/document.xml", "new main");
  parts.put_part("word/_rels/document.xml.rels", "new rels");
  parts.put_part("word/numbering.xml", "n1");
  parts.put_part("word/footnotes.xml", "new notes");  // the stored WORD/Footnotes.xml
  parts.put_part("word/numbering.xml", "n2");
  parts.put_part_owned("word/settings.xml", bytes("s"));
  parts.put_part("WORD/NUMBERING.XML", "n3");  // reaches the added part
  EXPECT_EQ(text(parts.get_part("word/document.xml")), "new main");
  EXPECT_EQ(text(parts.get_part("word/main.xml")), "new main");
  EXPECT_EQ(text(parts.get_part("WORD/FOOTNOTES.XML")), "new notes");
  EXPECT_EQ(text(parts.get_part("word/numbering.xml")), "n3");
  EXPECT_EQ(text(parts.get_part("word/styles.xml")), "<absent>");
  // The source lookup uses the same name mapping but still gives the content as opened, so a part
  // that was only added is absent from it.
  EXPECT_EQ(text(parts.source_part("word/document.xml")), "main");
  EXPECT_EQ(text(parts.source_part("word/footnotes.xml")), "notes");
  EXPECT_EQ(text(parts.source_part("word/numbering.xml")), "<absent>");
  EXPECT_EQ(finished(std::move(parts)),
            (Listing{{"[Content_Types].xml", "types"}, {"word/main.xml", "new main"},
                     {"word/_rels/main.xml.rels", "new rels"}, {"WORD/Footnotes.xml", "new notes"},
                     {"word/numbering.xml", "n3"}, {"word/settings.xml", "s"}}));
}

// An exact name wins over one that differs in case or slash direction. Only when no exact name
// exists does the archive order decide: "X\\b.XML" matches both x/B.xml and x/b.xml and gets the
// first. A leading slash is not removed, and the standard main path is absent when the entry it
// maps to is.
TEST(PackageParts, LookupsPreferExactNamesThenArchiveOrder) {
  const std::vector<PackageEntry> entries = {
      {"a.xml", entry_bytes("first")}, {"x/B.xml", entry_bytes("upper")},
      {"a.xml", entry_bytes("repeat")}, {"x/b.xml", entry_bytes("lower")}};
  PackageParts parts(entries, "word/document.xml", "word/_rels/document.xml.rels");
  EXPECT_EQ(text(parts.get_part("a.xml")), "repeat");  // the later of two equal names
  EXPECT_EQ(text(parts.get_part("x/b.xml")), "lower");
  EXPECT_EQ(text(parts.get_part("x/B.xml")), "upper");
  EXPECT_EQ(text(parts.get_part("X\\b.XML")), "upper");  // first in archive order by path
  EXPECT_EQ(text(parts.get_part("/a.xml")), "<absent>");
  EXPECT_EQ(text(parts.get_part("word/document.xml")), "<absent>");
}

// The result is the larger of the current number and the one in the name, so image7 leaves 12
// alone. A name without digits, without an extension or with a leading slash changes nothing. The
// largest 64-bit value is still accepted, while the twenty nines exceed it and are ignored rather
// than wrapped.
TEST(PackageParts, MediaImageNumber) {
  struct Case {
    std::uint64_t current;
    const char* name;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {0, "word/media/image12.png", 12},
      {12, "word/media/image7.jpeg", 12},
      {3, "WORD/Media/Image40.PNG", 40},
      {3, "word\\media\\image41.png", 41},
      {5, "word/media/imageX.png", 5},
      {5, "word/media/image3", 5},
      {5, "word/media/image.png", 5},
      {5, "word/media/photo5.png", 5},
      {5, "word/media/image99999999999999999999.png", 5},
      {5, "word/media/image18446744073709551615.png", 18446744073709551615ull},
      {5, "/word/media/image9.png", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(media_image_number(c.current, c.name), c.expected) << c.name;
}

// A save writes an entry whose content its holder let go from the stored data alone; without
// data it can carry, the save fails rather than write the entry empty.
TEST(PackageParts, AnEntryWhoseContentWasLetGoIsNeverWrittenEmpty) {
  std::vector<PackageEntry> opened = kOpened;
  opened.push_back({"word/media/a.png", {}});
  const std::vector<std::uint8_t> package(16);
  reader::StoredArchive archive;
  // The archive's entries run parallel to the opened ones, so the last of each describes the same
  // image.
  archive.entries.resize(opened.size());  // each stored, empty, at the package's start
  // A released size above zero, beside empty content, marks the entry as let go rather than truly
  // empty.
  archive.entries.back().released_size = 10;
  struct Case {
    const char* label;
    std::uint16_t method;
    std::uint64_t offset;
  };
  // Either fault alone must fail the save: the first case has an unusable method at a valid
  // offset, the second an offset of 100 in a package of 16 bytes.
  for (const Case& c : {Case{"a method no save carries", 12, 0}, Case{"data outside the package", 8, 100}}) {
    archive.entries.back().method = c.method;
    archive.entries.back().offset = c.offset;
    auto saved = finish_package(
        PackageParts(opened, "word/main.xml", "word/_rels/main.xml.rels", StoredPackage{package, &archive}));
    ASSERT_FALSE(saved.has_value()) << c.label;
    EXPECT_EQ(saved.error().message(), "container error: the content of word/media/a.png is not held") << c.label;
  }
}

TEST(SaveError, CarriesThePackageSavePrefix) {
  EXPECT_EQ(save_error("selective document patch is unsafe").message(),
            "canonical encoding failed: S13 package save: selective document patch is unsafe");
  // Both ways of building the error must give equal results for the same message.
  EXPECT_EQ(save_error_owned("x is not a paragraph ID"), save_error("x is not a paragraph ID"));
}

}  // namespace
}  // namespace qo::writer
