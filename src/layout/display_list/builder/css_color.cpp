#include "layout/display_list/builder/css_color.h"

#include <algorithm>

namespace qo::display_builder {

namespace {

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool equals_ascii_folded(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::string normalizeCssColor(std::string_view text) {
  if (text.empty() || text.starts_with('#') || text.starts_with("rgb")) return std::string(text);
  if (equals_ascii_folded(text, "auto")) return "#000000";
  if (text.size() == 6 && std::ranges::all_of(text, is_hex_digit)) return "#" + std::string(text);
  return std::string(text);
}

}  // namespace qo::display_builder
