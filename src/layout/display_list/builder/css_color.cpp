/*
 * Judges a colour by its form alone and keeps the digits' case, so "1a2B3c" becomes "#1a2B3c"
 * while a five-digit text passes unchanged.
 */
#include "layout/display_list/builder/css_color.h"

#include <algorithm>

#include "common/ascii.h"

namespace qo::display_builder {

std::string normalizeCssColor(std::string_view text) {
  if (text.empty() || text.starts_with('#') || text.starts_with("rgb")) return std::string(text);
  if (equals_ignoring_ascii_case(text, "auto")) return "#000000";
  if (text.size() == 6 && std::ranges::all_of(text, is_hex_digit)) return "#" + std::string(text);
  return std::string(text);
}

}  // namespace qo::display_builder
