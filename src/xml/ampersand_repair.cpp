#include "xml/ampersand_repair.h"

#include <cstring>

#include "common/ascii.h"

namespace qo::xml {

namespace {

bool is_name_char(char c) {
  return is_ascii_letter(c) || is_ascii_digit(c) || c == '-' || c == '.' || c == ':' || c == '_';
}

// Whether the '&' at `amp` begins a well-formed reference. The scan stops at the first byte that
// cannot continue the reference; no byte of the grammar is '&' or ';', so over the whole input
// every byte is looked at a bounded number of times.
bool begins_reference(std::string_view input, std::size_t amp) {
  std::size_t p = amp + 1;
  const std::size_t size = input.size();
  if (size - p < 2) return false;
  bool (*fits)(char) = nullptr;
  if (input[p] == '#') {
    ++p;
    if (p < size && (input[p] == 'x' || input[p] == 'X')) {
      ++p;
      fits = is_hex_digit;
    } else {
      fits = is_ascii_digit;
    }
  } else {
    if (!is_ascii_letter(input[p])) return false;
    ++p;
    fits = is_name_char;
  }
  const std::size_t body_start = p;
  while (p < size && fits(input[p])) ++p;
  const bool named = fits == is_name_char;
  return p < size && input[p] == ';' && (named || p > body_start);
}

template <class OnStray>
void scan_ampersands(std::string_view input, OnStray on_stray) {
  const char* data = input.data();
  std::size_t pos = 0;
  while (pos < input.size()) {
    const void* found = std::memchr(data + pos, '&', input.size() - pos);
    if (found == nullptr) break;
    const auto amp = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    if (!begins_reference(input, amp)) on_stray(amp);
    pos = amp + 1;
  }
}

}  // namespace

std::size_t count_stray_ampersands(std::string_view input) {
  std::size_t count = 0;
  scan_ampersands(input, [&](std::size_t) { ++count; });
  return count;
}

std::string repair_stray_ampersands(std::string_view input, std::size_t stray_count) {
  std::string out;
  out.reserve(input.size() + 4 * stray_count);
  std::size_t copied = 0;
  scan_ampersands(input, [&](std::size_t amp) {
    out.append(input, copied, amp + 1 - copied);
    out += "amp;";
    copied = amp + 1;
  });
  out.append(input, copied, input.size() - copied);
  return out;
}

}  // namespace qo::xml
