#include "package/reader/text_part.h"

#include <algorithm>
#include <string_view>

#include "common/utf8.h"

namespace qo::reader {

bool is_text_part(std::span<const std::uint8_t> bytes) {
  if (std::find(bytes.begin(), bytes.end(), std::uint8_t{0}) != bytes.end()) return false;
  return is_valid_utf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace qo::reader
