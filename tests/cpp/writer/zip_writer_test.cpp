/*
 * Builds packages in memory and checks both the refusals and the exact bytes of the zip writer.
 * Named texts are turned into views over their storage and passed to the writer; the result is
 * then opened by the package reader or picked apart at fixed header offsets. The refusals cover
 * unsafe and duplicate paths, entry count, total content size and name length. The last test sends
 * the same faults through the package-finishing functions, which put their own prefix before the
 * writer's message.
 */
#include "package/writer/zip_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "package/writer/package_parts.h"
#include "package/reader/parts/package_entries.h"
#include "package/zip/archive.h"

namespace qo::writer {
namespace {

struct NamedText {
  std::string name;
  std::string text;
};

// The span points into the string, so the text must outlive every use of it.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The views refer to the caller's entries, which must stay alive and unchanged until the write has
// returned.
std::vector<ZipEntryView> views_of(const std::vector<NamedText>& entries) {
  std::vector<ZipEntryView> views;
  for (const auto& entry : entries) views.push_back({entry.name, bytes_of(entry.text)});
  return views;
}

// Zip fields are little-endian. The top byte is widened to unsigned before the shift, since
// shifting it as an int could reach the sign bit. There is no bounds check, so the caller must
// pass an offset with four bytes behind it.
std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
std::uint16_t u16_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Offsets of the central directory headers, found from the end record.
std::vector<std::size_t> central_headers(const std::vector<std::uint8_t>& archive) {
  // The end record is 22 bytes when the archive has no comment, so it is looked for exactly there,
  // and the signature check confirms the place. The entry count is at offset 10 and the start of
  // the central directory at offset 16.
  const std::size_t end = archive.size() - 22;
  EXPECT_EQ(u32_at(archive, end), 0x06054b50u);
  const std::size_t count = u16_at(archive, end + 10);
  std::size_t at = u32_at(archive, end + 16);
  std::vector<std::size_t> headers;
  for (std::size_t i = 0; i < count; ++i) {
    headers.push_back(at);
    // A central header has 46 fixed bytes followed by the name, extra field and comment, whose
    // lengths are at 28, 30 and 32. A five-byte name with neither of the others moves on by 51.
    at += 46 + u16_at(archive, at + 28) + u16_at(archive, at + 30) + u16_at(archive, at + 32);
  }
  return headers;
}

TEST(ZipWriter, RefusesEntriesOverTheLimitsBeforeWriting) {
  struct Case {
    const char* label;
    std::vector<NamedText> entries;
    std::string message;
  };
  // Paths are compared after normalizing ASCII case, slashes and dot segments, but the message
  // quotes the later entry as it was spelled. A parent segment is refused even where the path
  // would stay inside the package, as in a/../b.xml.
  const std::vector<Case> cases = {
      {"letter case", {{"a.xml", ""}, {"A.xml", ""}}, "duplicate normalized zip entry path: A.xml"},
      {"backslash", {{"a/b.xml", ""}, {"a\\b.xml", ""}}, "duplicate normalized zip entry path: a\\b.xml"},
      {"dot segment", {{"a/b.xml", ""}, {"a/./b.xml", ""}}, "duplicate normalized zip entry path: a/./b.xml"},
      {"doubled slash", {{"a/b.xml", ""}, {"a//b.xml", ""}}, "duplicate normalized zip entry path: a//b.xml"},
      {"ASCII case after a non-ASCII byte", {{"Ä/b.xml", ""}, {"Ä/B.xml", ""}}, "duplicate normalized zip entry path: Ä/B.xml"},
      {"absolute", {{"/x.xml", ""}}, "unsafe zip entry path: /x.xml"},
      {"absolute by backslash", {{"\\x.xml", ""}}, "unsafe zip entry path: \\x.xml"},
      {"drive letter", {{"C:x.xml", ""}}, "unsafe zip entry path: C:x.xml"},
      {"parent segment", {{"a/../b.xml", ""}}, "unsafe zip entry path: a/../b.xml"},
      {"unsafe after a duplicate-free start", {{"ok.xml", ""}, {"../up.xml", ""}},
       "unsafe zip entry path: ../up.xml"},
  };
  for (const auto& c : cases) {
    const auto views = views_of(c.entries);
    const auto written = write_zip_package(views);
    ASSERT_FALSE(written.has_value()) << c.label;
    EXPECT_EQ(written.error().message(), c.message) << c.label;
  }
}

TEST(ZipWriter, EntryCountLimit) {
  std::vector<NamedText> entries;
  // Exactly 5000 entries are allowed, and the archive must also open again with that count; one
  // more is refused.
  for (int i = 0; i < 5000; ++i) entries.push_back({"e" + std::to_string(i), ""});
  const auto at_limit = write_zip_package(views_of(entries));
  ASSERT_TRUE(at_limit.has_value());
  const auto archive = zip::Archive::open(std::span<const std::uint8_t>(*at_limit));
  ASSERT_TRUE(archive.has_value());
  EXPECT_EQ(archive->entry_count(), 5000u);

  entries.push_back({"e5000", ""});
  const auto over = write_zip_package(views_of(entries));
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().message(), "zip entry count exceeds 5000");
}

TEST(ZipWriter, ContentLimitCountsEveryByte) {
  // The sizes add up over all entries: 60 + 40 meets the limit of 100 and 60 + 41 passes it. Runs
  // of one letter deflate to far less, so the limit is on the uncompressed bytes.
  const std::vector<NamedText> exact = {{"a", std::string(60, 'x')}, {"b", std::string(40, 'y')}};
  EXPECT_TRUE(write_zip_package_capped(views_of(exact), 100).has_value());
  const std::vector<NamedText> over = {{"a", std::string(60, 'x')}, {"b", std::string(41, 'y')}};
  const auto refused = write_zip_package_capped(views_of(over), 100);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(), "inflated size exceeds 100 bytes");
  // The error is built directly, so the message for 512 MiB is checked without allocating that
  // much.
  EXPECT_EQ(ZipWriteError::inflated_size(536870912).message(), "inflated size exceeds 536870912 bytes");
}

TEST(ZipWriter, NameLongerThanTheFieldFailsToStart) {
  // The name length is a 16-bit field, so 65535 bytes is the longest name that fits, and one more
  // byte must be refused rather than cut off.
  const std::vector<NamedText> entries = {{std::string(65536, 'n'), "x"}};
  const auto written = write_zip_package(views_of(entries));
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().message(), "start_file " + std::string(65536, 'n') + ": name too long");
  const std::vector<NamedText> longest = {{std::string(65535, 'n'), "x"}};
  EXPECT_TRUE(write_zip_package(views_of(longest)).has_value());
}

TEST(ZipWriter, ReaderGetsEveryEntryBackByteExact) {
  std::string binary;
  // The bytes run through all values from 0 to 250 and repeat every 251. At 70000 bytes the entry
  // is larger than a 16-bit size could express, and the product stays within int.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) % 251));
  const std::vector<NamedText> entries = {
      {"[Content_Types].xml", "<Types/>"},
      {"word/document.xml", std::string(5000, 'a') + "<w:p/>"},
      {"word/media/image1.bin", binary},
      {"empty.txt", ""},
      {"docs/résumé.xml", "<r/>"},
  };
  const auto written = write_zip_package(views_of(entries));
  ASSERT_TRUE(written.has_value());
  const auto table = reader::read_package_entries(*written);
  ASSERT_TRUE(table.has_value()) << table.error().message();
  ASSERT_EQ(table->entries.size(), entries.size());
  // Entries are compared by index, so the order must survive as well as the names and contents.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(table->entries[i].name, entries[i].name);
    EXPECT_EQ(std::string(reader::entry_text(table->entries[i])), entries[i].text) << entries[i].name;
  }
}

// Output must depend on the entries alone; a timestamp taken from the system clock would make two
// runs differ.
TEST(ZipWriter, SameEntriesGiveTheSameBytes) {
  const std::vector<NamedText> entries = {{"a.xml", "<a>text</a>"}, {"b/c.xml", std::string(3000, 'q')}};
  const auto first = write_zip_package(views_of(entries));
  const auto second = write_zip_package(views_of(entries));
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_EQ(*first, *second);
}

TEST(ZipWriter, FixedHeaderFields) {
  // The names cover plain ASCII, a non-ASCII letter, an empty name and both kinds of trailing
  // slash.
  const std::vector<NamedText> entries = {
      {"plain.xml", "p"}, {"naïve.xml", "n"}, {"", ""}, {"folder/", ""}, {"back\\", ""}};
  const auto written = write_zip_package(views_of(entries));
  ASSERT_TRUE(written.has_value());
  const auto headers = central_headers(*written);
  ASSERT_EQ(headers.size(), entries.size());
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::size_t at = headers[i];
    const std::string& name = entries[i].name;
    EXPECT_EQ(u16_at(*written, at + 4), 20) << "made by " << name;
    EXPECT_EQ(u16_at(*written, at + 6), 20) << "needed " << name;
    // Bit 11 marks the name as UTF-8 and is set only where the name needs it. Bit 3, which would
    // announce a data descriptor, stays clear.
    EXPECT_EQ(u16_at(*written, at + 8), name == "naïve.xml" ? 0x0800 : 0) << "flags " << name;
    // Deflate is the method even for entries without content.
    EXPECT_EQ(u16_at(*written, at + 10), 8) << "method " << name;
    EXPECT_EQ(u16_at(*written, at + 12), 0) << "time " << name;
    // A zip date holds the years since 1980, the month from bit 5 and the day in the low five
    // bits, so 0x0021 is 1 January 1980.
    EXPECT_EQ(u16_at(*written, at + 14), 0x0021) << "date " << name;
    EXPECT_EQ(u16_at(*written, at + 30), 0) << "extra " << name;
    const bool directory = name == "folder/" || name == "back\\";
    // 0x10 is the MS-DOS directory attribute, given to a name that ends in a slash or a backslash.
    EXPECT_EQ(u32_at(*written, at + 38), directory ? 0x10u : 0u) << "attributes " << name;
    // The local header repeats the central fields and has no data descriptor.
    const std::size_t local = u32_at(*written, at + 42);
    EXPECT_EQ(u32_at(*written, local), 0x04034b50u);
    EXPECT_EQ(u16_at(*written, local + 6), u16_at(*written, at + 8));
    EXPECT_EQ(u32_at(*written, local + 14), u32_at(*written, at + 16)) << "crc " << name;
    EXPECT_EQ(u32_at(*written, local + 18), u32_at(*written, at + 20)) << "compressed " << name;
    EXPECT_EQ(u32_at(*written, local + 22), u32_at(*written, at + 24)) << "size " << name;
  }
  EXPECT_EQ(u32_at(*written, headers[2] + 24), 0u) << "an empty entry has size 0";
}

TEST(ZipWriter, FinishPackageReportsTheWriterAsAContainerError) {
  const std::vector<std::pair<std::vector<reader::PackageEntry>, std::string>> cases = {
      {{{"a.xml", {}}, {"A.xml", {}}}, "container error: duplicate normalized zip entry path: A.xml"},
      {{{"/x.xml", {}}}, "container error: unsafe zip entry path: /x.xml"},
  };
  for (const auto& [entries, message] : cases) {
    auto finished = finish_package(PackageParts(entries, "word/document.xml", "word/_rels/document.xml.rels"));
    ASSERT_FALSE(finished.has_value()) << message;
    EXPECT_EQ(finished.error().message(), message);
  }
  std::vector<reader::PackageEntry> many;
  for (int i = 0; i < 5001; ++i) many.push_back({"e" + std::to_string(i), {}});
  auto too_many = finish_package(PackageParts(many, "word/document.xml", "word/_rels/document.xml.rels"));
  ASSERT_FALSE(too_many.has_value());
  EXPECT_EQ(too_many.error().message(), "container error: zip entry count exceeds 5000");

  // A single entry of 11 bytes goes one past the cap of 10.
  const std::vector<reader::PackageEntry> big = {{"a", qo::ByteBuffer(11, 1)}};
  auto over = finish_package_capped(PackageParts(big, "word/document.xml", "word/_rels/document.xml.rels"), 10);
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().message(), "container error: inflated size exceeds 10 bytes");
}

}  // namespace
}  // namespace qo::writer
