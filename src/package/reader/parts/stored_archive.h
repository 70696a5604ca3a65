#pragma once
// The opened archive as a save carries it: where each kept entry's data stands in the package
// bytes, as the archive holds it (compressed or stored, with its CRC-32), and the directory
// entries with their places among the kept entries and their data. A save writes an entry it
// does not change, and every directory entry, from these bytes instead of compressing it again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qo::reader {

struct StoredEntry {
  std::uint64_t offset = 0;  // of the entry's first data byte in the package bytes
  std::uint64_t compressed_size = 0;
  std::uint32_t crc32 = 0;   // of the inflated bytes, checked when the entry was read
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  // Set when the holder of the opened entries let go of this entry's inflated bytes, which a
  // save then writes from here alone: the size they had.
  std::optional<std::uint64_t> released_size;
};

// A directory entry is not kept among the entries, but its data, which some writers fill, is
// carried: its content was read and checked at open and then let go (`released_size` is set).
struct ArchiveDirectory {
  std::size_t position = 0;  // the number of kept entries before it
  std::string name;          // as stored, ending in "/" or "\"
  StoredEntry stored = {};
};

struct StoredArchive {
  std::vector<StoredEntry> entries;  // one per kept entry, in the same order
  std::vector<ArchiveDirectory> directories;
};

inline bool lies_in(const StoredEntry& entry, std::span<const std::uint8_t> bytes) {
  return entry.offset <= bytes.size() && bytes.size() - entry.offset >= entry.compressed_size;
}

// Whether `archive` describes `entry_count` kept entries whose data, and that of its directory
// entries, all lie inside `bytes`, the package they were read from: a save writes unchanged
// entries from there only then.
inline bool describes_entries(const StoredArchive& archive, std::size_t entry_count,
                              std::span<const std::uint8_t> bytes) {
  if (archive.entries.size() != entry_count) return false;
  for (const StoredEntry& entry : archive.entries) {
    if (!lies_in(entry, bytes)) return false;
  }
  for (const ArchiveDirectory& directory : archive.directories) {
    if (!lies_in(directory.stored, bytes)) return false;
  }
  return true;
}

// Whether a save can write the entry from its stored data as it stands: stored or deflated.
inline bool carries_data(const StoredEntry& entry) { return entry.method == 0 || entry.method == 8; }

}  // namespace qo::reader
