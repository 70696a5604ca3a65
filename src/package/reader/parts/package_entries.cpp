/*
 * Turns the bytes of a ZIP package into a table of named entries. The package size and the entry
 * count are checked first; then one loop in archive order opens each entry, claims its path, reads
 * its bytes against a shared size limit and records where its data stands. The first failure ends
 * the read with a container error, so no partial table is returned. File names are indexed once
 * the list is complete, which lets find_package_entry return an entry by position.
 */
#include "package/reader/parts/package_entries.h"

#include <string>
#include <unordered_set>

#include "common/ascii.h"
#include "package/reader/parts/zip_entry_path.h"
#include "package/zip/archive.h"
#include "package/zip/whole_inflater.h"

namespace qo::reader {
namespace {

using package::container_error;

std::expected<EntryBytes, zip::ZipError> read_entry_bytes(const zip::EntryReader& entry,
                                                          std::uint64_t max_bytes,
                                                          const zip::WholeInflater& inflater,
                                                          StoredEntries stored) {
  // Only an uncompressed entry already stands in the package as its content; a compressed one is
  // inflated into a buffer of its own even when Viewed is asked for.
  if (stored == StoredEntries::Viewed && entry.is_stored()) {
    auto view = entry.stored_up_to(max_bytes);
    if (!view) return std::unexpected(view.error());
    return EntryBytes::viewing(*view);
  }
  auto bytes = entry.read_up_to(max_bytes, inflater);
  if (!bytes) return std::unexpected(bytes.error());
  return EntryBytes(std::move(*bytes));
}

// The offset is a pointer difference, which holds only while `data` is the buffer the archive was
// opened on. Entry data that starts 57 bytes into the package gets the offset 57.
StoredEntry stored_entry_of(const zip::EntryReader& entry, std::span<const std::uint8_t> data) {
  const std::span<const std::uint8_t> compressed = entry.compressed();
  return {static_cast<std::uint64_t>(compressed.data() - data.data()), compressed.size(),
          entry.stored_crc32(), entry.method(), std::nullopt};
}

// Refuses a name that is unsafe or whose normalized path an earlier entry has; else adds the path.
std::expected<void, package::DocxParseError> claim_entry_path(const std::string& name,
                                                              std::unordered_set<std::string>& paths) {
  auto normalized = normalize_zip_entry_path(name);
  if (!normalized) return std::unexpected(container_error("unsafe zip entry path: " + name));
  lower_ascii_in_place(*normalized);
  // The set holds lower-cased paths, so "word/A.xml" after "Word/a.xml" is a duplicate.
  if (!paths.insert(std::move(*normalized)).second) {
    return std::unexpected(container_error("duplicate normalized zip entry path: " + name));
  }
  return {};
}

// Builds the table. Directory entries pass the same name tests and the same read as files, as a
// save carries them and their data too; only their content is not kept.
std::expected<PackageEntryTable, package::DocxParseError> read_entries(
    std::span<const std::uint8_t> data, const zip::Archive& archive, std::uint64_t max_inflated_bytes,
    StoredEntries stored_entries) {
  std::vector<PackageEntry> kept;
  StoredArchive stored;
  // Part names compare without regard to ASCII case, as packages name their parts.
  std::unordered_set<std::string> normalized_names;
  kept.reserve(archive.entry_count());
  stored.entries.reserve(archive.entry_count());
  normalized_names.reserve(archive.entry_count());
  std::uint64_t total = 0;
  const zip::WholeInflater inflater;
  for (std::size_t i = 0; i < archive.entry_count(); ++i) {
    auto entry = archive.open_entry(i);
    if (!entry) return std::unexpected(container_error("bad zip entry: " + entry.error().message()));
    const std::string& name = entry->name();
    if (auto claimed = claim_entry_path(name, normalized_names); !claimed) {
      return std::unexpected(std::move(claimed.error()));
    }
    // Cannot wrap: an entry that would take `total` past the cap returns before its size is added.
    const std::uint64_t remaining = max_inflated_bytes - total;
    // One byte more than is left is allowed so that an overrun shows. With a cap of 100 and 90
    // used, up to 11 bytes are read: 10 pass the test below, 11 fail it.
    auto bytes = read_entry_bytes(*entry, remaining + 1, inflater, stored_entries);
    if (!bytes) {
      return std::unexpected(
          container_error("read failed for " + name + ": " + bytes.error().message()));
    }
    if (bytes->size() > remaining) {
      return std::unexpected(container_error("inflated size exceeds " +
                                             std::to_string(max_inflated_bytes) + " bytes"));
    }
    total += bytes->size();
    StoredEntry where = stored_entry_of(*entry, data);
    if (entry->is_directory()) {
      where.released_size = bytes->size();
      // kept.size() is the number of files before the directory, which fixes its place among them:
      // after two files it is recorded with 2.
      stored.directories.push_back({kept.size(), std::move(*entry).take_name(), where});
      continue;
    }
    // Pushed together with the kept entry, so position i in both lists is the same file; leaving
    // out one push would pair later files with the wrong data.
    stored.entries.push_back(where);
    kept.push_back({std::move(*entry).take_name(), std::move(*bytes)});
  }
  PackageEntryTable table = PackageEntryTable::of(std::move(kept));
  table.stored = std::move(stored);
  return table;
}

}  // namespace

// The index refers to positions in `entries`, so it is built after the vector has its final order;
// removing or reordering entries later would leave it stale.
PackageEntryTable PackageEntryTable::of(std::vector<PackageEntry> entries) {
  PackageEntryTable table{std::move(entries), {}};
  for (std::size_t i = 0; i < table.entries.size(); ++i) table.index.add(table.entries[i].name, i);
  return table;
}

std::expected<PackageEntryTable, package::DocxParseError> read_package_entries(
    std::span<const std::uint8_t> data, StoredEntries stored) {
  return read_package_entries_capped(data, zip::MAX_INFLATED_BYTES, stored);
}

package::DocxParseError package_size_error(std::uint64_t size) {
  return container_error("package size " + std::to_string(size) + " bytes exceeds " +
                         std::to_string(zip::MAX_PACKAGE_BYTES) + " bytes");
}

std::expected<PackageEntryTable, package::DocxParseError> read_package_entries_capped(
    std::span<const std::uint8_t> data, std::uint64_t max_inflated_bytes, StoredEntries stored) {
  if (data.size() > zip::MAX_PACKAGE_BYTES) return std::unexpected(package_size_error(data.size()));
  auto archive = zip::Archive::open(data);
  if (!archive) return std::unexpected(container_error("bad zip: " + archive.error().message()));
  // Tested before read_entries, which reserves room for this many entries and names.
  if (archive->entry_count() > zip::MAX_ZIP_ENTRIES) {
    return std::unexpected(
        container_error("zip entry count exceeds " + std::to_string(zip::MAX_ZIP_ENTRIES)));
  }
  return read_entries(data, *archive, max_inflated_bytes, stored);
}

// The pointer leads into table.entries, so it must not be used after the table is gone or its
// vector has reallocated.
const PackageEntry* find_package_entry(const PackageEntryTable& table, std::string_view name) {
  const auto position = table.index.find(name);
  return position ? &table.entries[*position] : nullptr;
}

}  // namespace qo::reader
