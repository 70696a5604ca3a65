#pragma once
// ASCII letter case and digit rules for names, keywords and numbers in markup: bytes outside
// ASCII are never changed or matched, and the process locale plays no part.
#include <string>
#include <string_view>

namespace qo {

// The byte with an ASCII capital letter made small.
constexpr char ascii_lower_byte(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The byte with an ASCII small letter made capital.
constexpr char ascii_upper_byte(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline void lower_ascii_in_place(std::string& text) {
  for (char& c : text) c = ascii_lower_byte(c);
}

inline std::string ascii_lower(std::string_view text) {
  std::string out(text);
  lower_ascii_in_place(out);
  return out;
}

constexpr bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower_byte(a[i]) != ascii_lower_byte(b[i])) return false;
  }
  return true;
}

constexpr bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equals_ignoring_ascii_case(text.substr(0, prefix.size()), prefix);
}

constexpr bool ends_with_ignoring_ascii_case(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         equals_ignoring_ascii_case(text.substr(text.size() - suffix.size()), suffix);
}

constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

constexpr bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr bool is_ascii_alphanumeric(char c) { return is_ascii_letter(c) || is_ascii_digit(c); }

// The value of a hexadecimal digit of either case; -1 for any other byte.
constexpr int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr bool is_hex_digit(char c) { return hex_digit_value(c) >= 0; }

}  // namespace qo
