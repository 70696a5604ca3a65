/*
 * Collects the package entries under the fonts folder as pairs of name and base64 text, in the
 * order the entries are given.
 */
#include "package/reader/embedded_font_parts.h"

#include <string_view>

#include "common/base64.h"

namespace qo::reader {
namespace {

bool is_embedded_font_part(std::string_view name) {
  constexpr std::string_view kFolder = "word/fonts/";
  if (name.size() < kFolder.size()) return false;
  for (std::size_t i = 0; i < kFolder.size(); ++i) {
    char c = name[i];
    // Only the folder prefix is compared, without regard to ASCII case: "Word/Fonts/a.odttf"
    // matches, and its name is passed on unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kFolder[i]) return false;
  }
  return true;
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
