/*
 * Picks package entries by their name and pairs each name with its bytes as Base64. The result
 * owns its strings, so it does not depend on the entries afterwards.
 */
#include "package/reader/fonts_settings/embedded_font_parts.h"

#include <string_view>

#include "common/ascii.h"
#include "common/base64.h"

namespace qo::reader {
namespace {

bool is_embedded_font_part(std::string_view name) {
  // "Word/Fonts/a.bin" matches as well.
  return starts_with_ignoring_ascii_case(name, "word/fonts/");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> collect_parts_as_base64(
    std::span<const PackageEntry> entries) {
  std::vector<std::pair<std::string, std::string>> parts;
  for (const PackageEntry& entry : entries) {
    if (!is_embedded_font_part(entry.name)) continue;
    parts.emplace_back(entry.name, base64_encode(std::span<const std::uint8_t>(entry.bytes)));
  }
  return parts;
}

}  // namespace qo::reader
