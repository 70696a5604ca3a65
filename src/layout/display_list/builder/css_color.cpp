#include "layout/display_list/builder/css_color.h"

#include <algorithm>
#include <array>
#include <utility>

#include "layout/display_list/color_text.h"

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

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kHighlightColors = {{
    {"black", "#000000"},    {"blue", "#0000ff"},        {"cyan", "#00ffff"},       {"green", "#00ff00"},
    {"magenta", "#ff00ff"},  {"red", "#ff0000"},         {"yellow", "#ffff00"},     {"white", "#ffffff"},
    {"darkblue", "#000080"}, {"darkcyan", "#008080"},    {"darkgreen", "#008000"},  {"darkmagenta", "#800080"},
    {"darkred", "#800000"},  {"darkyellow", "#808000"},  {"darkgray", "#808080"},   {"lightgray", "#c0c0c0"},
}};

}  // namespace

std::optional<std::string> documentColor(std::string_view text) {
  if (display::read_color_text(text)) return std::string(text);
  if (text.size() == 6 && std::ranges::all_of(text, is_hex_digit)) return "#" + std::string(text);
  for (const auto& [name, color] : kHighlightColors)
    if (equals_ascii_folded(text, name)) return std::string(color);
  return std::nullopt;
}

std::string normalizeCssColor(std::string_view text) {
  if (text.empty() || text.starts_with('#') || text.starts_with("rgb")) return std::string(text);
  if (equals_ascii_folded(text, "auto")) return "#000000";
  if (text.size() == 6 && std::ranges::all_of(text, is_hex_digit)) return "#" + std::string(text);
  return std::string(text);
}

}  // namespace qo::display_builder
