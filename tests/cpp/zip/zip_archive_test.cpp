/*
 * Builds small archives in memory with build_zip, some of them damaged, and checks what the ZIP
 * reader makes of them. Data is read in three steps: Archive::open finds and checks the directory,
 * open_entry checks one entry and its local header, and read_up_to delivers the content up to a
 * cap. A fault must surface at the right step, so read_entry puts the step's name before the
 * message, while open_error covers archives that must not open at all. Several tests patch bytes
 * by their offset from the end record and so depend on the exact layout of the built archive.
 */
#include "package/zip/archive.h"
#include "package/zip/entry_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zip/zip_fixture.h"

namespace {

using qo::test::build_zip;
using qo::test::ZipFixtureEntry;
using qo::zip::Archive;

// Builds the string from the byte range, not from a C string, so NULs in the data count towards
// its content and length.
std::string text_of(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Opens the archive and entry `index` and reads at most `cap` bytes; errors as their display text.
std::string read_entry(const std::string& zip, std::size_t index = 0,
                       std::uint64_t cap = UINT64_MAX) {
  // The prefix makes the expected string fix the failing step as well as the message: a bad local
  // header must give "entry: " and a bad checksum "read: ".
  auto archive = Archive::open(zip);
  if (!archive) return "open: " + archive.error().message();
  auto entry = archive->open_entry(index);
  if (!entry) return "entry: " + entry.error().message();
  auto bytes = entry->read_up_to(cap);
  if (!bytes) return "read: " + bytes.error().message();
  return text_of(*bytes);
}

// On success the result is "opened", which equals none of the expected messages, so an archive
// that wrongly opens fails the comparison with a readable value.
std::string open_error(const std::string& zip) {
  auto archive = Archive::open(zip);
  return archive ? "opened" : archive.error().message();
}

TEST(ZipArchive, ListsEntriesInDirectoryOrderWithTheirContent) {
  const std::string zip = build_zip({
      {.name = "b.xml", .data = "<b/>", .method = 0},
      {.name = "word/", .data = "", .method = 0},
      {.name = "a.xml", .data = std::string(5000, 'a'), .method = 8},
      {.name = "empty.bin", .data = "", .method = 8},
  });
  auto archive = Archive::open(zip);
  ASSERT_TRUE(archive);
  ASSERT_EQ(archive->entry_count(), 4u);
  const char* names[] = {"b.xml", "word/", "a.xml", "empty.bin"};
  for (std::size_t i = 0; i < 4; ++i) {
    auto entry = archive->open_entry(i);
    ASSERT_TRUE(entry) << i;
    EXPECT_EQ(entry->name(), names[i]);
    // Index 1 is "word/", the one name here that ends in a slash, which marks a directory in a ZIP
    // archive.
    EXPECT_EQ(entry->is_directory(), i == 1);
  }
  EXPECT_EQ(archive->central_entry(2).uncompressed_size, 5000u);
  EXPECT_EQ(read_entry(zip, 0), "<b/>");
  EXPECT_EQ(read_entry(zip, 2), std::string(5000, 'a'));
  // An empty file under method 8 still has a DEFLATE stream, one that yields no bytes. A payload
  // of no bytes at all is an error instead, as ReportsDamagedEntryData checks.
  EXPECT_EQ(read_entry(zip, 3), "");
}

TEST(ZipArchive, FindsTheEndRecordBehindAComment) {
  // The end record has 22 fixed bytes and then a comment whose length is a 16-bit field, hence
  // 65535 as the longest. The record therefore has to be searched for from the back. The "junk"
  // case has four bytes that no comment length accounts for, and the archive must open all the
  // same.
  const struct {
    const char* label;
    qo::test::ZipFixtureOptions options;
  } cases[] = {
      {"no comment", {}},
      {"short comment", {.comment = "hello"}},
      {"longest comment", {.comment = std::string(65535, 'c')}},
      // A comment holding an end-record signature must not be taken for the record.
      {"signature in comment", {.comment = std::string("PK\x05\x06", 4) + std::string(30, '\0')}},
      {"trailing bytes", {.trailing = "junk"}},
      {"ZIP64 end record", {.comment = "c", .zip64_end = true}},
  };
  for (const auto& c : cases) {
    const std::string zip = build_zip({{.name = "x.txt", .data = "x"}}, c.options);
    EXPECT_EQ(read_entry(zip), "x") << c.label;
  }
}

TEST(ZipArchive, ReadsZip64EntryFieldsAndDataDescriptors) {
  const std::string zip = build_zip(
      {
          {.name = "first", .data = "one", .method = 0, .zip64 = true},
          {.name = "second", .data = std::string(300, 'z'), .data_descriptor = true},
          {.name = "third", .data = "three", .zip64 = true},
      },
      {.zip64_end = true});
  auto archive = Archive::open(zip);
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->central_entry(2).uncompressed_size, 5u);
  // The third entry lies behind two others, so its offset cannot be 0. A ZIP64 entry carries its
  // 64-bit values in an extra field, and the size of 5 checked above is the length of "three".
  EXPECT_GT(archive->central_entry(2).local_header_offset, 0u);
  EXPECT_EQ(read_entry(zip, 0), "one");
  EXPECT_EQ(read_entry(zip, 1), std::string(300, 'z'));
  EXPECT_EQ(read_entry(zip, 2), "three");
}

TEST(ZipArchive, DecodesNamesAsUtf8OnlyWhenFlagged) {
  // Bit 11 of the flags marks a name as UTF-8; without it the bytes are read as code page 437.
  // There FF is the no-break space U+00A0, which is C2 A0 in UTF-8. With the flag set the same
  // byte is an error, because FF never occurs in UTF-8.
  const std::uint16_t utf8 = 1u << 11;
  const struct {
    std::string stored;
    std::uint16_t flags;
    const char* name;  // or the open_entry error
  } cases[] = {
      {"plain.xml", 0, "plain.xml"},
      {"\xC3\xBC.xml", utf8, "\xC3\xBC.xml"},
      {"\x81\xE1.xml", 0, "\xC3\xBC\xC3\x9F.xml"},  // code page 437: u-umlaut, sharp s
      {"\xFF", 0, "\xC2\xA0"},
      {"\xFF.xml", utf8, "invalid Zip archive: file name is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    const std::string zip = build_zip({{.name = c.stored, .data = "", .flags = c.flags}});
    auto archive = Archive::open(zip);
    // A bad name must not stop the archive from opening; it is reported only when its entry is
    // opened.
    ASSERT_TRUE(archive);
    auto entry = archive->open_entry(0);
    EXPECT_EQ(entry ? entry->name() : entry.error().message(), c.name) << c.stored;
  }
}

TEST(ZipArchive, RefusesEntriesItCannotOpen) {
  const struct {
    const char* label;
    ZipFixtureEntry entry;
    const char* error;
  } cases[] = {
      {"encrypted", {.name = "a", .data = "x", .flags = 1}, "unsupported Zip archive: Password required to decrypt file"},
      {"encrypted directory", {.name = "d/", .data = "", .flags = 1}, "unsupported Zip archive: Password required to decrypt file"},
      // Encryption is reported before the unknown method it comes with.
      {"encrypted, AES method", {.name = "a", .data = "x", .method = 99, .flags = 1}, "unsupported Zip archive: Password required to decrypt file"},
      {"bzip2", {.name = "a", .data = "x", .method = 12}, "compression method not supported: 12"},
      {"size past directory", {.name = "a", .data = "x", .method = 0, .compressed_size = 1000}, "invalid Zip archive: entry data runs past the central directory"},
  };
  // These archives all open, and the refusal comes from open_entry, before any data is read. In
  // the last case the data is one byte but the entry claims 1000, which would reach beyond the
  // start of the directory.
  for (const auto& c : cases) {
    EXPECT_EQ(read_entry(build_zip({c.entry})), std::string("entry: ") + c.error) << c.label;
  }
}

TEST(ZipArchive, ChecksTheLocalHeader) {
  std::string zip = build_zip({{.name = "a", .data = "x", .method = 0}});
  // Byte 0 is the first letter of the local header's signature. The directory further back is
  // untouched, so open() succeeds and the fault appears only once the entry is opened.
  zip[0] = 'Q';
  EXPECT_EQ(read_entry(zip), "entry: invalid Zip archive: invalid local file header");
}

TEST(ZipArchive, ReportsDamagedEntryData) {
  const std::string whole = std::string(2000, 'q') + "tail";
  // Half of this stream lacks the end of its last block, so inflating it runs out of input. The FF
  // bytes fail sooner: their first bits announce a final block of type 3, which DEFLATE reserves.
  const std::string deflated = qo::test::deflate_raw(whole);
  const struct {
    const char* label;
    ZipFixtureEntry entry;
    const char* error;
  } cases[] = {
      {"stored, wrong CRC", {.name = "a", .data = "abc", .method = 0, .crc32 = 7}, "read: i/o error: invalid checksum"},
      {"deflated, wrong CRC", {.name = "a", .data = "abc", .crc32 = 7}, "read: i/o error: invalid checksum"},
      {"not a DEFLATE stream", {.name = "a", .data = "abc", .payload = std::string("\xFF\xFF\xFF\xFF", 4)}, "read: i/o error: corrupt deflate stream"},
      {"truncated stream", {.name = "a", .data = "abc", .payload = deflated.substr(0, deflated.size() / 2)}, "read: i/o error: unexpected end of file"},
      {"empty stream", {.name = "a", .data = "", .payload = ""}, "read: i/o error: unexpected end of file"},
      // The same faults where the directory declares the size the whole stream would give.
      {"wrong CRC, true size", {.name = "a", .data = whole, .crc32 = 7}, "read: i/o error: invalid checksum"},
      {"truncated, true size", {.name = "a", .data = whole, .payload = deflated.substr(0, deflated.size() / 2)}, "read: i/o error: unexpected end of file"},
      {"not DEFLATE, true size", {.name = "a", .data = whole, .payload = std::string("\xFF\xFF\xFF\xFF", 4)}, "read: i/o error: corrupt deflate stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_entry(build_zip({c.entry})), c.error) << c.label;
}

// The declared size only sizes the first output buffer: any claim, true or not, gives the data.
TEST(ZipArchive, InflatesWhateverSizeTheDirectoryDeclares) {
  // For "abc" the claims are 0, 1, 2, 3, 4 and 1048576; for the long text they lie around its
  // 70003 bytes. A low claim means the output must grow past the first buffer, a high one that the
  // result must be cut to what was really produced.
  for (const std::string& data : {std::string("abc"), std::string(70000, 'x') + "end"}) {
    for (const std::uint64_t declared :
         {std::uint64_t{0}, std::uint64_t{1}, data.size() - 1, data.size(), data.size() + 1,
          std::uint64_t{1} << 20}) {
      const std::string zip =
          build_zip({{.name = "a", .data = data, .uncompressed_size = declared}});
      EXPECT_EQ(read_entry(zip), data) << data.size() << " declared " << declared;
    }
  }
}

// A claim up to what the entry's data could inflate to is inflated in place; one past it is not.
// Either gives the data, and the best compression zlib makes stays under that bound.
TEST(ZipArchive, InflatesClaimsAroundTheDeflateBound) {
  for (const std::string& data : {std::string(1 << 20, '\0'), std::string(90000, 'x') + "end"}) {
    // The bound comes from the compressed length alone, not from the claim. Long runs of one byte
    // compress close to DEFLATE's limit, so they are the hardest inputs for the check that the
    // bound covers the data.
    const std::uint64_t bound = qo::zip::most_inflated_bytes(qo::test::deflate_raw(data).size());
    EXPECT_GE(bound, data.size());
    for (const std::uint64_t declared : {bound - 1, bound, bound + 1}) {
      const std::string zip =
          build_zip({{.name = "a", .data = data, .uncompressed_size = declared}});
      EXPECT_EQ(read_entry(zip), data) << data.size() << " declared " << declared;
    }
  }
  EXPECT_EQ(qo::zip::most_inflated_bytes(0), 0u);
  EXPECT_EQ(qo::zip::most_inflated_bytes(1), 1032u);
  // UINT64_MAX / 1000 times 1032 does not fit in 64 bits. The result has to stay at the maximum,
  // as a wrapped product would be far below the real bound.
  EXPECT_EQ(qo::zip::most_inflated_bytes(UINT64_MAX / 1000), UINT64_MAX);
}

TEST(ZipArchive, InflatesNoFurtherThanTheCap) {
  // Claims 1 KiB (or its true size) but inflates to 4 MiB: the read stops at the cap whatever the
  // header says.
  const std::string big(4 << 20, '\0');
  for (const std::uint64_t declared : {std::uint64_t{1024}, std::uint64_t{4 << 20}}) {
    const std::string zip = build_zip({{.name = "bomb", .data = big, .uncompressed_size = declared}});
    // The expected size is the smaller of the cap and 4194304. The cap of 1025 goes one byte past
    // the claim of 1024, so the claim must not act as a limit, and the cap of 5 MiB must add
    // nothing.
    const struct {
      std::uint64_t cap;
      std::size_t size;
    } cases[] = {{0, 0}, {1025, 1025}, {(4 << 20) - 1, (4 << 20) - 1}, {4 << 20, 4 << 20}, {5 << 20, 4 << 20}};
    for (const auto& c : cases) EXPECT_EQ(read_entry(zip, 0, c.cap).size(), c.size) << c.cap << " declared " << declared;
  }

  // A wrong checksum is only found when the data is read to its end.
  const std::string bad_crc = build_zip({{.name = "a", .data = "abcdef", .method = 0, .crc32 = 1}});
  EXPECT_EQ(read_entry(bad_crc, 0, 3), "abc");
  // A cap equal to the size counts as reading to the end, so all six bytes are checked and the
  // read fails instead of returning them.
  EXPECT_EQ(read_entry(bad_crc, 0, 6), "read: i/o error: invalid checksum");
}

TEST(ZipArchive, RefusesDamagedDirectories) {
  const std::string one = build_zip({{.name = "a", .data = "x", .method = 0}});
  // Without a comment the end record is the last 22 bytes. Counted from its start, the fields
  // patched below are the disk number at 4, the two entry counts at 8 and 10, the directory size
  // at 12, its offset at 16 and the comment length at 20, all little-endian.
  const std::size_t end = one.size() - 22;
  const auto with_byte = [&](std::size_t at, char value) {
    std::string zip = one;
    zip[at] = value;
    return zip;
  };
  // The only directory record has 46 fixed bytes and a one-letter name, 47 in all, so end - 47 is
  // the start of its signature. Lowering the size from 47 to 46 leaves one byte between directory
  // and end record. A 1 at end + 19, the top byte of the offset, adds 16777216 to it.
  const struct {
    const char* label;
    std::string zip;
    const char* error;
  } cases[] = {
      {"empty input", "", "invalid Zip archive: could not find end of central directory record"},
      {"too short", one.substr(end + 1), "invalid Zip archive: could not find end of central directory record"},
      {"comment runs past the end", with_byte(end + 20, 9), "invalid Zip archive: could not find end of central directory record"},
      {"disk counts differ", with_byte(end + 10, 2), "unsupported Zip archive: multi-disk archives are not supported"},
      {"directory offset out of range", with_byte(end + 19, 1), "invalid Zip archive: central directory lies outside the archive"},
      {"directory short of its end record", with_byte(end + 12, static_cast<char>(one[end + 12] - 1)),
       "invalid Zip archive: central directory does not end at its end record"},
      {"multi-disk", with_byte(end + 4, 1), "unsupported Zip archive: multi-disk archives are not supported"},
      {"bad directory signature", with_byte(end - 47, 'Q'), "invalid Zip archive: invalid central directory file header"},
  };
  for (const auto& c : cases) EXPECT_EQ(open_error(c.zip), c.error) << c.label;

  // Both counts raised to more records than the directory can hold.
  std::string crowded = one;
  // Both counts change together, because counts that differ are already refused as multi-disk. Two
  // records need at least 92 bytes, and the directory has 47.
  crowded[end + 8] = crowded[end + 10] = 2;
  EXPECT_EQ(open_error(crowded), "invalid Zip archive: central directory is too small for its entry count");
}

// The directory is read by its size; the end record's count must name every record in it.
TEST(ZipArchive, RefusesACountThatDisagreesWithTheDirectory) {
  const std::string two = build_zip({{.name = "a", .data = "x", .method = 0}, {.name = "b", .data = "y"}});
  const std::size_t end = two.size() - 22;
  // The directory still holds two records of 47 bytes, 94 in all, so a count of 0 or 1 leaves at
  // least one record over.
  for (const char count : {0, 1}) {
    std::string zip = two;
    zip[end + 8] = zip[end + 10] = count;
    EXPECT_EQ(open_error(zip), "invalid Zip archive: central directory holds more entries than its end record counts")
        << int{count};
  }
  // Four bytes that are no record inside the directory's size.
  std::string padded = two.substr(0, end) + std::string(4, '\0') + two.substr(end);
  // The inserted bytes move the end record to end + 4, and its size field lies 12 further on. The
  // size must grow from 94 to 98, or the directory would stop short of its end record and a
  // different error would be reported.
  padded[end + 4 + 12] = static_cast<char>(padded[end + 4 + 12] + 4);
  EXPECT_EQ(open_error(padded), "invalid Zip archive: central directory is larger than its entries");
}

// A signature inside a comment is passed over when what follows it describes no directory that
// ends at it.
TEST(ZipArchive, TakesTheLastEndRecordThatDescribesADirectory) {
  // The 18 bytes of FF fill the signature up to a full 22-byte record, with counts, size and
  // offset at their maximum.
  const std::string fake = std::string("PK\x05\x06", 4) + std::string(18, '\xFF');
  // One record of 47 bytes at offset 0, where a local header stands.
  const std::string misplaced("PK\x05\x06\0\0\0\0\1\0\1\0\x2F\0\0\0\0\0\0\0\0\0", 22);
  // In misplaced the size is 2F, or 47, and the offset 0, so its directory would end at byte 47.
  // The record itself lies in the comment, behind the whole real archive, so the two do not meet.
  for (const std::string& comment : {fake, fake + "tail", misplaced}) {
    auto archive = Archive::open(build_zip({{.name = "a", .data = "x"}}, {.comment = comment}));
    ASSERT_TRUE(archive) << archive.error().message();
    EXPECT_EQ(archive->entry_count(), 1u);
  }
}

TEST(ZipArchive, OpensAnEmptyArchive) {
  // A count of 0 is valid here because the directory is empty too; the same count over two records
  // is refused above.
  auto archive = Archive::open(build_zip({}));
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->entry_count(), 0u);
}

// Every truncation and every single-bit flip of a small archive must end in a value, never a crash or a
// hang; the sanitizer build checks the memory accesses.
TEST(ZipArchive, SurvivesTruncationAndBitFlips) {
  const std::string zip = build_zip(
      {
          {.name = "word/document.xml", .data = std::string(700, 'd') + "<w:p/>"},
          {.name = "s.txt", .data = "stored", .method = 0, .data_descriptor = true},
          {.name = "z64", .data = "zip64 entry", .zip64 = true},
      },
      {.comment = "note", .zip64_end = true});
  // An error is an acceptable outcome at each step, and some flips leave the archive readable, so
  // nothing is compared. The cap of 1 MiB limits the output should a flip make an entry inflate to
  // much more.
  const auto exercise = [](const std::string& bytes) {
    auto archive = Archive::open(bytes);
    if (!archive) return;
    for (std::size_t i = 0; i < archive->entry_count(); ++i) {
      auto entry = archive->open_entry(i);
      if (entry) (void)entry->read_up_to(1 << 20);
    }
  };
  for (std::size_t length = 0; length < zip.size(); ++length) exercise(zip.substr(0, length));
  for (std::size_t at = 0; at < zip.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      // A fresh copy for each flip keeps the variants one bit away from the good archive.
      std::string flipped = zip;
      flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
      exercise(flipped);
    }
  }
  SUCCEED();
}

}  // namespace
