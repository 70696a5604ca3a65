#pragma once
// One file entry as the central directory describes it.
#include <cstdint>
#include <optional>
#include <string>

#include "package/zip/zip_format.h"

namespace qo::zip {

struct CentralEntry {
  std::optional<std::string> name;  // none when a name flagged as UTF-8 is not valid UTF-8
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc32 = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t uncompressed_size = 0;
  std::uint64_t local_header_offset = 0;

  bool is_encrypted() const { return (flags & kEncryptedFlag) != 0; }
};

}  // namespace qo::zip
