#pragma once
// The entry table of a package: every file entry of the ZIP container with its inflated bytes,
// in archive order, read under fixed limits that no caller can change. Directory entries pass the
// same name tests, read and limits; they are recorded, with their data, in `stored` alone.
#include <cstdint>
#include <expected>
#include <span>
#include <string_view>
#include <vector>

#include "package/reader/parts/case_folded_index.h"
#include "package/reader/parts/package_entry.h"
#include "package/reader/parts/stored_archive.h"
#include "package/parse_error.h"
#include "package/zip/zip_format.h"

namespace qo::reader {

// The container error for a package of `size` bytes, over MAX_PACKAGE_BYTES.
package::DocxParseError package_size_error(std::uint64_t size);

// The kept entries, an index of their names folded to ASCII lower case, and, for a table read
// from an archive, where each entry's data stands in it.
struct PackageEntryTable {
  std::vector<PackageEntry> entries;
  CaseFoldedIndex index;
  StoredArchive stored = {};

  static PackageEntryTable of(std::vector<PackageEntry> entries);
};

std::expected<PackageEntryTable, package::DocxParseError> read_package_entries(
    std::span<const std::uint8_t> data, StoredEntries stored = StoredEntries::Copied);

// The same with a smaller inflated-size cap, so the boundary can be tested with small archives.
std::expected<PackageEntryTable, package::DocxParseError> read_package_entries_capped(
    std::span<const std::uint8_t> data, std::uint64_t max_inflated_bytes,
    StoredEntries stored = StoredEntries::Copied);

// The first entry in archive order whose stored name equals `name` ignoring ASCII case.
const PackageEntry* find_package_entry(const PackageEntryTable& table, std::string_view name);

}  // namespace qo::reader
