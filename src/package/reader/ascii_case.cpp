/*
 * Lowers and compares text one byte at a time through ascii_lower_byte, so the result doesn't
 * depend on the locale and the bytes of multi-byte UTF-8 characters stay as they are.
 */
#include "package/reader/ascii_case.h"

#include <algorithm>

namespace qo::reader {

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  lower_ascii_in_place(out);
  return out;
}

void lower_ascii_in_place(std::string& text) {
  std::transform(text.begin(), text.end(), text.begin(), ascii_lower_byte);
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many bytes from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower_byte(x) == ascii_lower_byte(y);
         });
}

bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix) {
  // An empty prefix matches every text, the empty one included.
  return text.size() >= prefix.size() && equals_ignoring_ascii_case(text.substr(0, prefix.size()), prefix);
}

bool ends_with_ignoring_ascii_case(std::string_view text, std::string_view suffix) {
  // The size test also guards the subtraction, which would wrap for a suffix longer than the text.
  // For "a.XML" and ".xml" the comparison starts at 5 - 4 = 1.
  return text.size() >= suffix.size() &&
         equals_ignoring_ascii_case(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace qo::reader
