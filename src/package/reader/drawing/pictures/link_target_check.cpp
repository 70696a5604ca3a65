/*
 * Decides whether a link target may be used by cleaning a copy of it, splitting off a scheme and
 * comparing that with a short list.
 */
#include "package/reader/drawing/pictures/link_target_check.h"

#include <array>
#include <string>

#include "common/ascii.h"

namespace qo::reader {
namespace {

// A letter first, then letters, digits, "+", "-" or "."; this is the URI scheme syntax.
bool is_scheme(std::string_view text) {
  if (text.empty() || !is_ascii_letter(text.front())) return false;
  for (char c : text) {
    if (!is_ascii_alphanumeric(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

bool is_allowed_link_target(std::string_view target) {
  std::string cleaned;
  cleaned.reserve(target.size());
  for (char c : target) {
    // Dropped anywhere in the text, so a scheme split by a TAB is compared in its joined form.
    if (c != '\t' && c != '\n' && c != '\r') cleaned.push_back(c);
  }
  std::size_t start = 0;
  while (start < cleaned.size() && static_cast<unsigned char>(cleaned[start]) <= 0x20) ++start;
  const std::string_view rest = std::string_view(cleaned).substr(start);
  if (rest.empty()) return false;
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return true;
  const std::string_view before = rest.substr(0, colon);
  // A colon after something that can't be a scheme, as in "a/b:c", belongs to a relative
  // reference.
  if (!is_scheme(before)) return true;
  static constexpr std::array<std::string_view, 5> kAllowed = {"http", "https", "mailto", "ftp",
                                                               "tel"};
  // Schemes ignore case, so "HTTP" matches "http".
  const std::string scheme = ascii_lower(before);
  for (std::string_view allowed : kAllowed) {
    if (scheme == allowed) return true;
  }
  return false;
}

}  // namespace qo::reader
