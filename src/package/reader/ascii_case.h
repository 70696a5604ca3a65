#pragma once
// ASCII-only letter case helpers for part names: other bytes are never changed.
#include <string>
#include <string_view>

namespace qo::reader {

// The byte with an ASCII capital letter made small.
inline char ascii_lower_byte(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ascii_lower(std::string_view text);
void lower_ascii_in_place(std::string& text);
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);
bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix);
bool ends_with_ignoring_ascii_case(std::string_view text, std::string_view suffix);

}  // namespace qo::reader
