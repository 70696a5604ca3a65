/*
 * Picks the layout family by plain substring search over the part's lower-cased text, markup
 * included. The keyword tables are tried in a fixed order and the first hit decides, so that order
 * is part of the rule.
 */
#include "package/reader/drawing/smart_art/smart_art_layout.h"

#include <array>
#include <string>
#include <string_view>

#include "common/utf8.h"
#include "common/ascii.h"

namespace qo::reader {
namespace {

constexpr std::array<std::string_view, 7> kUnsupported = {"cycle",  "matrix", "pyramid", "radial",
                                                          "venn",   "target", "gear"};
constexpr std::array<std::string_view, 4> kHierarchy = {"hierarchy", "organization chart",
                                                        "org chart", "orgchart"};
constexpr std::array<std::string_view, 2> kProcess = {"chevron", "process"};
constexpr std::array<std::string_view, 3> kBasicList = {"basic list", "basiclist", "list"};

template <std::size_t N>
bool holds_any(std::string_view text, const std::array<std::string_view, N>& keywords) {
  for (std::string_view keyword : keywords) {
    if (text.find(keyword) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::optional<SmartArtLayoutFamily> classify_smart_art_layout(std::span<const std::uint8_t> bytes) {
  const std::string text = ascii_lower(decode_utf8_lossy(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  // An unsupported word anywhere wins: text with both "process" and "cycle" gives none, though
  // kProcess would match it too.
  if (holds_any(text, kUnsupported)) return std::nullopt;
  if (holds_any(text, kHierarchy)) return SmartArtLayoutFamily::Hierarchy;
  if (holds_any(text, kProcess)) return SmartArtLayoutFamily::Process;
  // Tested last, because "list" is the loosest keyword and may also occur in text that names a
  // hierarchy or a process.
  if (holds_any(text, kBasicList)) return SmartArtLayoutFamily::BasicList;
  return std::nullopt;
}

}  // namespace qo::reader
