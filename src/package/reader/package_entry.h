#pragma once
// One kept file entry of an opened package: its name exactly as stored and its inflated bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_buffer.h"
#include "package/reader/entry_bytes.h"

namespace qo::reader {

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
