#include "common/white_space.h"

#include <unicode/uchar.h>

#include "common/utf8.h"

namespace qo {
namespace {

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Below 0x80 the property holds exactly for tab to carriage return and the space. Most trimmed
// texts are numbers and names, whose ends are ASCII: those need no code point decoded or looked up.
bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool is_ascii_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool is_white_space(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; }

std::string_view trim_white_space_start(std::string_view utf8) {
  std::size_t start = 0;
  while (start < utf8.size()) {
    if (is_ascii(utf8[start])) {
      if (!is_ascii_white_space(utf8[start])) break;
      ++start;
      continue;
    }
    std::size_t next = start;
    const std::int32_t c = next_utf8_code_point(utf8, next);
    if (c < 0 || !is_white_space(static_cast<char32_t>(c))) break;
    start = next;
  }
  return utf8.substr(start);
}

std::string_view trim_white_space_end(std::string_view utf8) {
  std::size_t end = utf8.size();
  while (end > 0) {
    if (is_ascii(utf8[end - 1])) {
      if (!is_ascii_white_space(utf8[end - 1])) break;
      --end;
      continue;
    }
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && is_continuation_byte(utf8[start])) --start;
    std::size_t next = start;
    const std::int32_t c = next_utf8_code_point(utf8, next);
    if (c < 0 || next != end || !is_white_space(static_cast<char32_t>(c))) break;
    end = start;
  }
  return utf8.substr(0, end);
}

std::string_view trim_white_space(std::string_view utf8) {
  return trim_white_space_end(trim_white_space_start(utf8));
}

}  // namespace qo
