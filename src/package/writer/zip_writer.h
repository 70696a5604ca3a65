#pragma once
// Writes package entries as a ZIP container in memory, on the calling thread. The same entries
// always give the same bytes: an entry carried from an opened archive keeps its data as that
// archive held it (stored or compressed, with its CRC-32), every other entry is DEFLATE-compressed
// at level 6; every entry carries the fixed date 1980-01-01 00:00:00; there are no data
// descriptors, extra fields, comments or ZIP64 records. Names are stored unchanged, flagged as
// UTF-8 only when they hold non-ASCII bytes.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "package/writer/zip_write_error.h"

namespace qo::writer {

// An entry's data as an opened archive holds it, to be written as it stands.
struct CarriedEntryData {
  std::span<const std::uint8_t> data;
  std::uint32_t crc32 = 0;   // of the entry's content
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::uint64_t size = 0;    // of the entry's content
};

// One entry to write; the bytes are borrowed for the call. With carried data, the entry's size is
// the carried size and `bytes` is not read: its holder may have let go of the content.
struct ZipEntryView {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
  std::optional<CarriedEntryData> carried = std::nullopt;
};

// The path two names are compared by: the normalized entry path with its ASCII letters
// lower-cased, as part names compare; none for an unsafe name.
std::optional<std::string> comparable_entry_path(std::string_view name);

// Holds the entries to the package limits (at most 5000 entries, at most 536870912 bytes of
// content, no two names with the same normalized path), then writes them in order.
std::expected<std::vector<std::uint8_t>, ZipWriteError> write_zip_package(
    std::span<const ZipEntryView> entries);

// The same under a smaller content limit, so the boundary can be tested with small entries.
std::expected<std::vector<std::uint8_t>, ZipWriteError> write_zip_package_capped(
    std::span<const ZipEntryView> entries, std::uint64_t max_content_bytes);

}  // namespace qo::writer
