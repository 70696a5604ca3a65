#pragma once
// The opened archive as a save carries it: where each kept entry's data stands in the package
// bytes, as the archive holds it (compressed or stored, with its CRC-32), and the directory
// entries with their places among the kept entries. A save writes an entry it does not change
// from these bytes instead of compressing it again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qo::reader {

struct StoredEntry {
  std::uint64_t offset = 0;  // of the entry's first data byte in the package bytes
  std::uint64_t compressed_size = 0;
  std::uint32_t crc32 = 0;   // of the inflated bytes, checked when the entry was read
  std::uint16_t method = 0;  // 0 stored, 8 deflated
};

struct ArchiveDirectory {
  std::size_t position = 0;  // the number of kept entries before it
  std::string name;          // as stored, ending in "/" or "\"
};

struct StoredArchive {
  std::vector<StoredEntry> entries;  // one per kept entry, in the same order
  std::vector<ArchiveDirectory> directories;
};

}  // namespace qo::reader
