#include "text/sfnt_directory.h"

namespace qo::text {
namespace {

constexpr std::uint64_t kHeaderSize = 12;
constexpr std::uint64_t kRecordSize = 16;

bool is_single_font_version(std::uint32_t version) {
  return version == 0x00010000 || version == table_tag("OTTO") || version == table_tag("true");
}

}  // namespace

std::uint32_t table_tag(std::string_view tag) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<std::uint8_t>(i < tag.size() ? tag[i] : ' ');
  }
  return value;
}

std::optional<TableRange> SfntDirectory::find(std::string_view tag) const {
  const std::uint32_t wanted = table_tag(tag);
  for (const TableRecord& record : tables) {
    if (record.tag == wanted) return record.range;
  }
  return std::nullopt;
}

std::expected<SfntDirectory, std::string> read_sfnt_directory(FontBytes bytes) {
  if (bytes.size() < kHeaderSize) return std::unexpected("file shorter than the font header");
  const std::uint32_t version = *read_u32(bytes, 0);
  if (version == table_tag("ttcf")) return std::unexpected("font collections are not supported");
  if (!is_single_font_version(version)) return std::unexpected("unknown font file version");
  const std::uint16_t table_count = *read_u16(bytes, 4);
  if (!fits(bytes, kHeaderSize, kRecordSize * table_count)) {
    return std::unexpected("table directory leaves the file");
  }
  SfntDirectory directory;
  directory.tables.reserve(table_count);
  for (std::uint64_t i = 0; i < table_count; ++i) {
    const std::uint64_t at = kHeaderSize + kRecordSize * i;
    const TableRange range{*read_u32(bytes, at + 8), *read_u32(bytes, at + 12)};
    const TableRecord record{*read_u32(bytes, at), range};
    if (fits(bytes, record.range.offset, record.range.length)) directory.tables.push_back(record);
  }
  return directory;
}

}  // namespace qo::text
