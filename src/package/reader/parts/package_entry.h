#pragma once
// One kept file entry of an opened package: its name exactly as stored and its inflated bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_buffer.h"
#include "common/held_bytes.h"

namespace qo::reader {

// An entry's own inflated bytes, or a stored entry's data viewed in the package.
using EntryBytes = HeldBytes<ByteBuffer>;

// How a read of a package holds a stored (uncompressed) entry's bytes: copied, or viewed where
// they stand in the package, which the caller then keeps alive and unchanged for as long as it
// keeps the entries.
enum class StoredEntries : std::uint8_t { Copied, Viewed };

struct PackageEntry {
  std::string name;
  EntryBytes bytes;

  friend bool operator==(const PackageEntry&, const PackageEntry&) = default;
};

// The entry's bytes seen as text, for the XML reader and the text tests.
inline std::string_view entry_text(const PackageEntry& entry) {
  return {reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size()};
}

}  // namespace qo::reader
