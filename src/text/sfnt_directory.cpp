/*
 * Reads the table directory at the start of a font file into a list of tags and byte ranges. The
 * header length, the version and the extent of the directory are checked in that order, and each
 * later read relies on the checks before it. A record whose range leaves the file is dropped
 * without an error, so find reports such a table as absent, and a range it does return lies inside
 * the file.
 */
#include "text/sfnt_directory.h"

namespace qo::text {
namespace {

constexpr std::uint64_t kHeaderSize = 12;
constexpr std::uint64_t kRecordSize = 16;

bool is_single_font_version(std::uint32_t version) {
  return version == 0x00010000 || version == table_tag("OTTO") || version == table_tag("true");
}

using Kind = SfntDirectoryError::Kind;

std::unexpected<SfntDirectoryError> refused(Kind kind) { return std::unexpected(SfntDirectoryError{kind}); }

}  // namespace

std::string SfntDirectoryError::message() const {
  switch (kind) {
    case Kind::ShortHeader: return "file shorter than the font header";
    case Kind::Collection: return "font collections are not supported";
    case Kind::UnknownVersion: return "unknown font file version";
    case Kind::DirectoryPastTheEnd: return "table directory leaves the file";
  }
  return "unknown font file version";
}

// The first character goes into the highest byte, as in the file: "OTTO" gives 0x4F54544F. Shorter
// tags are padded with spaces, and characters after the fourth are ignored.
std::uint32_t table_tag(std::string_view tag) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<std::uint8_t>(i < tag.size() ? tag[i] : ' ');
  }
  return value;
}

std::optional<TableRange> SfntDirectory::find(std::string_view tag) const {
  const std::uint32_t wanted = table_tag(tag);
  // If a tag occurs twice, the first kept record wins.
  for (const TableRecord& record : tables) {
    if (record.tag == wanted) return record.range;
  }
  return std::nullopt;
}

std::expected<SfntDirectory, SfntDirectoryError> read_sfnt_directory(FontBytes bytes) {
  if (bytes.size() < kHeaderSize) return refused(Kind::ShortHeader);
  const std::uint32_t version = *read_u32(bytes, 0);
  if (version == table_tag("ttcf")) return refused(Kind::Collection);
  if (!is_single_font_version(version)) return refused(Kind::UnknownVersion);
  const std::uint16_t table_count = *read_u16(bytes, 4);
  // Ten tables need 12 + 160 = 172 bytes. This check covers all the record reads in the loop
  // below.
  if (!fits(bytes, kHeaderSize, kRecordSize * table_count)) {
    return refused(Kind::DirectoryPastTheEnd);
  }
  SfntDirectory directory;
  directory.tables.reserve(table_count);
  for (std::uint64_t i = 0; i < table_count; ++i) {
    const std::uint64_t at = kHeaderSize + kRecordSize * i;
    // Offset and length sit at bytes 8 and 12 of a record; the checksum at byte 4 is not read.
    const TableRange range{*read_u32(bytes, at + 8), *read_u32(bytes, at + 12)};
    const TableRecord record{*read_u32(bytes, at), range};
    if (fits(bytes, record.range.offset, record.range.length)) directory.tables.push_back(record);
  }
  return directory;
}

}  // namespace qo::text
