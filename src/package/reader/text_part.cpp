/*
 * Scans for a zero byte before checking the encoding, because UTF-8 itself permits zero bytes.
 */
#include "package/reader/text_part.h"

#include <cstring>
#include <string_view>

#include "common/utf8.h"

namespace qo::reader {

bool is_text_part(std::span<const std::uint8_t> bytes) {
  // An empty span may have a null data pointer, which memchr must not be given.
  if (!bytes.empty() && std::memchr(bytes.data(), 0, bytes.size()) != nullptr) return false;
  return is_valid_utf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace qo::reader
