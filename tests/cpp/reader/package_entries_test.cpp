/*
 * Builds small ZIP archives in memory and checks what the package entry reader keeps, records and
 * refuses. Many cases go through open_names, which folds a read into one string, the kept names or
 * the error text, so that tables of inputs can be compared with literals. Tests that look at
 * offsets, views or directories call read_package_entries themselves and cut the expected bytes
 * out of the archive string, which has to stay alive as long as a table that may view it. No state
 * is shared between tests.
 */
#include "package/reader/parts/package_entries.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <string>
#include <vector>

#include "package/reader/parts/zip_entry_path.h"
#include "package/zip/zip_format.h"
#include "zip/zip_fixture.h"

namespace {

using qo::reader::PackageEntryTable;
using qo::test::build_zip;
using qo::test::ZipFixtureEntry;

// The span only borrows the characters, so the string has to outlive the span and whatever still
// views the archive through it.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The kept names, or the error's display text.
std::string open_names(const std::string& zip, std::uint64_t cap = qo::zip::MAX_INFLATED_BYTES,
                       qo::reader::StoredEntries stored = qo::reader::StoredEntries::Copied) {
  // With Viewed entries the table may point into zip. That holds here because zip belongs to the
  // caller and only names leave this function.
  auto table = qo::reader::read_package_entries_capped(bytes_of(zip), cap, stored);
  if (!table) return table.error().message();
  std::string names;
  // Each name is closed by a semicolon, so an empty table gives "" and a table with files ends in
  // ";". DamagedArchivesFailCleanly tells success from failure by that ending.
  for (const auto& entry : table->entries) names += entry.name + ";";
  return names;
}

std::string zip_of_names(const std::vector<std::string>& names) {
  std::vector<ZipFixtureEntry> entries;
  // Method 0 stores the byte as it is. Directory names get the same one-byte content, so the
  // reader also meets directories that carry data.
  for (const std::string& name : names) entries.push_back({.name = name, .data = "x", .method = 0});
  return build_zip(entries);
}

// A nullopt stands for a refusal. Backslashes count as separators, and empty or "." segments drop
// out, so "./" becomes the empty path. Only a segment that is exactly ".." is refused:
// "a/.../b.xml" passes, while "a/../b.xml" fails even though it would stay inside the root. Letter
// case is left alone.
TEST(ZipEntryPath, NormalizesOrRefuses) {
  const struct {
    const char* name;
    std::optional<std::string> normalized;
  } cases[] = {
      {"word/document.xml", "word/document.xml"},
      {"word\\document.xml", "word/document.xml"},
      {"./word/a.xml", "word/a.xml"},
      {"word//a.xml", "word/a.xml"},
      {"a/.../b.xml", "a/.../b.xml"},
      {"Word/A.xml", "Word/A.xml"},
      {"_rels/.rels", "_rels/.rels"},
      {"a/..b/c.xml", "a/..b/c.xml"},
      {"word/", "word"},
      {"./", ""},
      {"a/../b.xml", std::nullopt},
      {"..", std::nullopt},
      {"a/..", std::nullopt},
      {"/x.xml", std::nullopt},
      {"\\x.xml", std::nullopt},
      {"C:evil.xml", std::nullopt},
      {"c:/evil.xml", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qo::reader::normalize_zip_entry_path(c.name), c.normalized) << c.name;
  }
}

TEST(PackageEntries, KeepsFilesInArchiveOrderUnderTheirStoredNames) {
  // Six records go in and four names come out: "word/" and "dir\" end in a separator and count as
  // directories. The kept names are the stored ones, so the backslash in "word\document.xml"
  // survives although paths are normalized for the checks.
  EXPECT_EQ(open_names(zip_of_names({"word/", "b.xml", "word\\document.xml", "dir\\", "a/.../b.xml",
                                     "Word/A.xml"})),
            "b.xml;word\\document.xml;a/.../b.xml;Word/A.xml;");
}

// What a save needs to carry an entry as it is: where its data stands, its method and CRC, and
// where the directories stood among the files.
TEST(PackageEntries, RecordsWhereEachEntryIsStored) {
  // Entries that name no method come out deflated, which is why method 8 is expected for
  // deflated.xml further down.
  const std::string zip = build_zip({{.name = "word/"},
                                     {.name = "stored.xml", .data = "<stored/>", .method = 0},
                                     {.name = "deflated.xml", .data = std::string(300, 'd')},
                                     {.name = "media\\", .data = "held"}});
  const auto table = qo::reader::read_package_entries(bytes_of(zip));
  ASSERT_TRUE(table) << table.error().message();
  ASSERT_EQ(table->stored.entries.size(), 2u);
  const auto& stored = table->stored.entries[0];
  // The offset counts from the start of the archive to the first data byte, past the entry's local
  // header. For a stored entry the slice is therefore the content itself.
  EXPECT_EQ(zip.substr(stored.offset, stored.compressed_size), "<stored/>");
  EXPECT_EQ(stored.method, 0);
  EXPECT_EQ(stored.crc32, qo::test::crc32_of("<stored/>"));
  const auto& deflated = table->stored.entries[1];
  // Here the slice holds compressed bytes, so it is compared with the deflated form of the text
  // and not with the text.
  EXPECT_EQ(zip.substr(deflated.offset, deflated.compressed_size), qo::test::deflate_raw(std::string(300, 'd')));
  EXPECT_EQ(deflated.method, 8);
  ASSERT_EQ(table->stored.directories.size(), 2u);
  // A position is the number of kept files that come before the directory. Nothing precedes
  // "word/", which gives 0; stored.xml and deflated.xml precede "media\", which gives 2.
  EXPECT_EQ(table->stored.directories[0].position, 0u);
  EXPECT_EQ(table->stored.directories[0].name, "word/");
  EXPECT_EQ(table->stored.directories[1].position, 2u);
  EXPECT_EQ(table->stored.directories[1].name, "media\\");
  // A directory's data is carried too: read and checked, then let go.
  const auto& held = table->stored.directories[1].stored;
  EXPECT_EQ(zip.substr(held.offset, held.compressed_size), qo::test::deflate_raw("held"));
  EXPECT_EQ(held.crc32, qo::test::crc32_of("held"));
  // This is the inflated length of the data that was let go: 4 for "held", and 0 for "word/",
  // which has no data.
  EXPECT_EQ(held.released_size, 4u);
  EXPECT_EQ(table->stored.directories[0].stored.released_size, 0u);
}

// Stored entries viewed where they stand read as copied ones: the same bytes, the same checks.
TEST(PackageEntries, ViewsStoredEntriesInPlaceWhenAsked) {
  using qo::reader::StoredEntries;
  const std::string zip = build_zip({{.name = "stored.png", .data = "picture", .method = 0},
                                     {.name = "deflated.xml", .data = std::string(300, 'd')},
                                     {.name = "empty.bin", .data = "", .method = 0}});
  const auto copied = qo::reader::read_package_entries(bytes_of(zip));
  const auto viewed = qo::reader::read_package_entries(bytes_of(zip), StoredEntries::Viewed);
  ASSERT_TRUE(copied && viewed);
  // Equality goes by content, so a view and a copy of the same bytes compare equal. The empty
  // stored entry is covered by this line too.
  EXPECT_EQ(viewed->entries, copied->entries);
  // A view has to lie wholly within the archive's own bytes, so both its start and its end are
  // tested.
  const auto in_zip = [&](const qo::reader::PackageEntry& entry) {
    return entry.bytes.data() >= bytes_of(zip).data() &&
           entry.bytes.data() + entry.bytes.size() <= bytes_of(zip).data() + zip.size();
  };
  EXPECT_TRUE(viewed->entries[0].bytes.is_view() && in_zip(viewed->entries[0]));
  // Inflated bytes do not exist anywhere in the archive, so a deflated entry owns its buffer even
  // when views are asked for.
  EXPECT_FALSE(viewed->entries[1].bytes.is_view());
  EXPECT_FALSE(copied->entries[0].bytes.is_view());
  const struct {
    const char* label;
    std::string zip;
    std::uint64_t cap;
  } refused[] = {
      {"bad checksum", build_zip({{.name = "a.png", .data = "abc", .method = 0, .crc32 = 1}}), 100},
      {"over the cap", build_zip({{.name = "a.png", .data = std::string(60, 'a'), .method = 0}}), 59},
  };
  for (const auto& c : refused) {
    // The second row has 60 stored bytes against a cap of 59: data that needs no inflating still
    // counts towards the total.
    const std::string error = open_names(c.zip, c.cap, StoredEntries::Viewed);
    EXPECT_TRUE(error.starts_with("container error: ")) << c.label << ": " << error;
    // The same archive read with copying, the default of open_names, must give the identical
    // message.
    EXPECT_EQ(error, open_names(c.zip, c.cap)) << c.label;
  }
}

TEST(PackageEntries, RefusesUnsafeAndDuplicateNames) {
  const struct {
    std::vector<std::string> names;
    // The full text expected from open_names. It quotes the name as stored, not its normalized
    // form, and for a duplicate it quotes the later entry of the pair. The last row expects
    // success: its two names differ in a letter that is not ASCII, so they do not collide.
    const char* error;
  } cases[] = {
      {{"a/../b.xml"}, "container error: unsafe zip entry path: a/../b.xml"},
      {{"/x.xml"}, "container error: unsafe zip entry path: /x.xml"},
      {{"\\x.xml"}, "container error: unsafe zip entry path: \\x.xml"},
      {{"C:evil.xml"}, "container error: unsafe zip entry path: C:evil.xml"},
      // Directory names pass the same tests: a save carries them too.
      {{"../", "ok.xml"}, "container error: unsafe zip entry path: ../"},
      {{"word/", "ok.xml", "Word\\"}, "container error: duplicate normalized zip entry path: Word\\"},
      {{"ok.xml", "ok.xml/"}, "container error: duplicate normalized zip entry path: ok.xml/"},
      {{"word\\document.xml", "word/document.xml"},
       "container error: duplicate normalized zip entry path: word/document.xml"},
      {{"word/a.xml", "./word/a.xml"},
       "container error: duplicate normalized zip entry path: ./word/a.xml"},
      {{"word/a.xml", "word//a.xml"},
       "container error: duplicate normalized zip entry path: word//a.xml"},
      // Part names compare without regard to ASCII case, as the writer compares them.
      {{"Word/a.xml", "word/A.xml"}, "container error: duplicate normalized zip entry path: word/A.xml"},
      {{"\x8E.xml", "\x84.xml"}, "\xC3\x84.xml;\xC3\xA4.xml;"},  // CP437 names: only ASCII letters fold
  };
  for (const auto& c : cases) EXPECT_EQ(open_names(zip_of_names(c.names)), c.error) << c.names[0];
}

TEST(PackageEntries, CountsEveryCentralDirectoryRecordAgainstTheEntryLimit) {
  std::vector<std::string> names;
  // Makes "d0/" to "d4998/", which is 4999 directory records. With the one file added below, the
  // archive has exactly 5000 records and still opens.
  for (int i = 0; i < 4999; ++i) names.push_back(std::string(1, 'd').append(std::to_string(i)).append(1, '/'));
  names.push_back("word/document.xml");
  EXPECT_EQ(open_names(zip_of_names(names)), "word/document.xml;");
  names.push_back("one-too-many/");
  // The 5001st record is a directory, which would not be kept as a file, and it still breaks the
  // limit.
  EXPECT_EQ(open_names(zip_of_names(names)), "container error: zip entry count exceeds 5000");
}

TEST(PackageEntries, RefusesEncryptedEntriesBeforeLookingAtTheirNames) {
  for (const char* name : {"word/document.xml", "word/"}) {
    // Bit 0 of a ZIP entry's flags marks it as encrypted. The data is empty and stored, so the
    // flag is the one thing left to object to, and the directory has to give the same message as
    // the file.
    const std::string zip = build_zip({{.name = name, .data = "", .method = 0, .flags = 1}});
    EXPECT_EQ(open_names(zip),
              "container error: bad zip entry: unsupported Zip archive: Password required to "
              "decrypt file")
        << name;
  }
}

TEST(PackageEntries, ReportsContainerDamage) {
  // The prefixes tell three stages apart: the archive cannot be opened, an entry cannot be
  // handled, or an entry's data cannot be read. In the corrupt stream the first byte 0xff has its
  // three low bits set, which in deflate means a last block of the reserved type 3, so inflating
  // fails at once.
  const struct {
    const char* label;
    std::string zip;
    const char* prefix;
  } cases[] = {
      {"empty input", "", "container error: bad zip: "},
      {"not a zip", "hello world", "container error: bad zip: "},
      {"unknown method", build_zip({{.name = "a.xml", .data = "x", .method = 12}}),
       "container error: bad zip entry: compression method not supported: 12"},
      {"bad checksum", build_zip({{.name = "a.xml", .data = "abc", .crc32 = 1}}),
       "container error: read failed for a.xml: "},
      {"directory with a bad checksum", build_zip({{.name = "d/", .data = "abc", .crc32 = 1}}),
       "container error: read failed for d/: "},
      {"corrupt stream",
       build_zip({{.name = "a.xml", .data = "abc", .payload = std::string("\xff\xff\xff", 3)}}),
       "container error: read failed for a.xml: "},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(open_names(c.zip).starts_with(c.prefix)) << c.label << ": " << open_names(c.zip);
  }
}

TEST(PackageEntries, AnEmptyArchiveGivesAnEmptyTable) {
  // A valid archive without entries is a success, unlike the zero-byte input above, which is a bad
  // zip.
  EXPECT_EQ(open_names(build_zip({})), "");
}

TEST(PackageEntries, StopsInflatingOneBytePastTheTotalCap) {
  const std::string zip = build_zip({{.name = "a.bin", .data = std::string(60, 'a')},
                                     {.name = "b.bin", .data = std::string(40, 'b')}});
  // The cap covers the sum of all entries and is inclusive: 60 + 40 = 100 bytes pass at 100. At
  // 99, a.bin still fits and the last byte of b.bin goes over.
  EXPECT_EQ(open_names(zip, 100), "a.bin;b.bin;");
  EXPECT_EQ(open_names(zip, 99), "container error: inflated size exceeds 99 bytes");
}

// An entry that claims 1 KiB but inflates far beyond is cut at the cap, whatever it declares.
TEST(PackageEntries, ABombThatUnderstatesItsSizeStopsAtTheCap) {
  // 4 MiB of zeros deflate to very little. The declared 1024 bytes would fit under the 1 MiB cap
  // used below, so only counting the bytes that really come out can stop the read.
  const std::string huge(4 << 20, '\0');
  const std::string zip = build_zip({{.name = "bomb.bin",
                                      .data = huge,
                                      .uncompressed_size = 1024}});
  EXPECT_EQ(open_names(zip, 1 << 20), "container error: inflated size exceeds 1048576 bytes");
}

// Every truncation and many single-byte flips of a small package fail cleanly or still open.
TEST(PackageEntries, DamagedArchivesFailCleanly) {
  // One deflated entry, one stored entry and one with a data descriptor, so the damage falls on
  // each of these layouts.
  const std::string zip = build_zip({{.name = "word/document.xml", .data = std::string(300, 'w')},
                                     {.name = "[Content_Types].xml", .data = "<Types/>", .method = 0},
                                     {.name = "data.bin", .data = "0123456789", .data_descriptor = true}});
  // The list is closed on purpose: damage that led to another message, such as the entry count or
  // inflated size limit, would fail the test.
  const auto is_container_error = [](const std::string& text) {
    return text.starts_with("container error: bad zip: ") ||
           text.starts_with("container error: bad zip entry: ") ||
           text.starts_with("container error: read failed for ") ||
           text.starts_with("container error: unsafe zip entry path: ") ||
           text.starts_with("container error: duplicate normalized zip entry path: ");
  };
  // Runs from the empty string up to one byte short of the whole archive. Each of these must give
  // an error, since the record a ZIP reader starts from stands at the very end.
  for (std::size_t length = 0; length < zip.size(); ++length) {
    const std::string result = open_names(zip.substr(0, length));
    EXPECT_TRUE(is_container_error(result)) << length << ": " << result;
  }
  for (std::size_t at = 0; at < zip.size(); ++at) {
    // Flips the lowest bit, the highest bit and all eight bits of the byte, each on a fresh copy,
    // so damage never adds up.
    for (unsigned char flip : {0x01, 0x80, 0xFF}) {
      std::string damaged = zip;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      const std::string result = open_names(damaged);
      // Unlike a truncation, a flip may leave an archive that still opens, so an empty list or a
      // list of names is accepted as well.
      EXPECT_TRUE(result.empty() || result.ends_with(";") || is_container_error(result))
          << at << ": " << result;
    }
  }
}

TEST(PackageEntries, RefusesAPackageOverTheCeilingWithoutReadingIt) {
  // Address space that is never touched: the size alone decides.
  const std::size_t size = qo::zip::MAX_PACKAGE_BYTES + 1;
  // PROT_NONE makes any read of the region fault, so the test would crash if the reader touched a
  // byte. MAP_NORESERVE avoids setting swap aside for more than 1 GiB.
  void* region = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // mmap reports failure with MAP_FAILED, which is not a null pointer.
  ASSERT_NE(region, MAP_FAILED);
  const auto table = qo::reader::read_package_entries({static_cast<const std::uint8_t*>(region), size});
  ::munmap(region, size);
  ASSERT_FALSE(table);
  EXPECT_EQ(table.error().message(),
            "container error: package size 1073741825 bytes exceeds 1073741824 bytes");
}

TEST(PackageEntries, FindsFixedNamesIgnoringAsciiCaseFirstInArchiveOrder) {
  // The table is built from entries directly because the first two names differ only in case,
  // which reading an archive refuses as a duplicate. The one-digit contents tell which entry was
  // found.
  auto table = PackageEntryTable::of({{"WORD/Settings.XML", {'1'}},
                                      {"word/settings.xml", {'2'}},
                                      {"word/\xC3\x89.xml", {'3'}}});
  const auto found = [&](std::string_view name) -> std::string {
    const auto* entry = qo::reader::find_package_entry(table, name);
    return entry == nullptr ? "none" : std::string(entry->bytes.begin(), entry->bytes.end());
  };
  EXPECT_EQ(found("word/settings.xml"), "1");
  EXPECT_EQ(found("Word/SETTINGS.xml"), "1");
  EXPECT_EQ(found("word/\xC3\x89.xml"), "3");
  // The bytes C3 89 and C3 A9 are the upper and lower case of one accented letter. The lookup
  // treats them as different, while it folds the plain letters of the names above.
  EXPECT_EQ(found("word/\xC3\xA9.xml"), "none");  // only ASCII letters fold
  EXPECT_EQ(found("word/settings.xm"), "none");
}

}  // namespace
