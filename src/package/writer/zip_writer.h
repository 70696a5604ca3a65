#pragma once
// Writes package entries as a ZIP container in memory. The same entries always give the same
// bytes: every entry is DEFLATE-compressed at level 6 (large ones in chunks spread over threads,
// see entry_deflate.h) and carries the fixed date 1980-01-01 00:00:00; there are no data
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

// One entry to write; the bytes are borrowed for the call.
struct ZipEntryView {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
};

// The path two names are compared by: the normalized entry path, lower-cased (Unicode); none
// for an unsafe name.
std::optional<std::string> comparable_entry_path(std::string_view name);

// Holds the entries to the package limits (at most 5000 entries, at most 536870912 bytes of
// content, no two names with the same normalized path), then writes them in order.
std::expected<std::vector<std::uint8_t>, ZipWriteError> write_zip_package(
    std::span<const ZipEntryView> entries);

// The same under a smaller content limit, so the boundary can be tested with small entries.
std::expected<std::vector<std::uint8_t>, ZipWriteError> write_zip_package_capped(
    std::span<const ZipEntryView> entries, std::uint64_t max_content_bytes);

}  // namespace qo::writer
