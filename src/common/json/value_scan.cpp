#include "common/json/value_scan.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/ascii.h"
#include "common/json/text_scan.h"

namespace qo::json::scan {

namespace {

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

const char* pass_space(const char* p, const char* end) {
  while (p < end && is_space(*p)) ++p;
  return p;
}

const char* pass_word(const char* p, const char* end, std::string_view word) {
  if (static_cast<std::size_t>(end - p) < word.size() || std::memcmp(p, word.data(), word.size()) != 0)
    return nullptr;
  return p + word.size();
}

// A number that reads without error whatever its digits: well formed, at most 200 integer
// digits and an exponent of at most two digits, so that it cannot overflow a double. Others are
// left to the reader.
const char* pass_number(const char* p, const char* end) {
  if (p < end && *p == '-') ++p;
  if (p == end || !is_ascii_digit(*p)) return nullptr;
  if (*p == '0') {
    ++p;
    if (p < end && is_ascii_digit(*p)) return nullptr;
  } else {
    const char* integer = p;
    p = find_digit_end(p + 1, end);
    if (p - integer > 200) return nullptr;
  }
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    p = find_digit_end(p, end);
    if (p == fraction) return nullptr;
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* exponent = p;
    p = find_digit_end(p, end);
    if (p == exponent || p - exponent > 2) return nullptr;
  }
  return p;
}

// A member's key and its colon, white space before each.
// Inlined: a call per key costs a tenth of the pass.
[[gnu::always_inline]] inline const char* pass_key(const char* p, const char* end) {
  p = pass_space(p, end);
  if (p == end || *p != '"') return nullptr;
  p = pass_string(p + 1, end);
  if (p == nullptr) return nullptr;
  p = pass_space(p, end);
  if (p == end || *p != ':') return nullptr;
  return p + 1;
}

// The open containers, one bit each (set for an object), innermost last.
class OpenContainers {
 public:
  bool empty() const { return depth_ == 0; }
  // False when the nesting is deeper than kept track of.
  bool push(bool is_object) {
    if (depth_ == kWords * 64) return false;
    const std::uint64_t bit = std::uint64_t{1} << (depth_ % 64);
    std::uint64_t& word = bits_[depth_ / 64];
    word = is_object ? word | bit : word & ~bit;
    ++depth_;
    return true;
  }
  // Closes the innermost container; tells whether the one around it is an object.
  bool pop() {
    --depth_;
    if (depth_ == 0) return false;
    const std::size_t at = depth_ - 1;
    return (bits_[at / 64] >> (at % 64) & 1) != 0;
  }

 private:
  static constexpr std::size_t kWords = 16;
  std::uint64_t bits_[kWords];
  std::size_t depth_ = 0;
};

}  // namespace

const char* pass_value(const char* p, const char* end) {
  OpenContainers open;
  bool in_object = false;  // the innermost open container is an object
  for (;;) {
    // One value, or the opening of a container with its first key.
    p = pass_space(p, end);
    if (p == end) return nullptr;
    const char c = *p;
    if (c == '"') {
      p = pass_string(p + 1, end);
    } else if (is_ascii_digit(c) || c == '-') {
      p = pass_number(p, end);
    } else if (c == '{' || c == '[') {
      const bool is_object = c == '{';
      p = pass_space(p + 1, end);
      if (p < end && *p == (is_object ? '}' : ']')) {
        ++p;
      } else {
        if (!open.push(is_object)) return nullptr;
        in_object = is_object;
        if (in_object && (p = pass_key(p, end)) == nullptr) return nullptr;
        continue;
      }
    } else if (c == 't') {
      p = pass_word(p, end, "true");
    } else if (c == 'f') {
      p = pass_word(p, end, "false");
    } else if (c == 'n') {
      p = pass_word(p, end, "null");
    } else {
      return nullptr;
    }
    if (p == nullptr) return nullptr;
    // Closing brackets, up to the comma (and key) before the next value.
    for (;;) {
      if (open.empty()) return p;
      p = pass_space(p, end);
      if (p == end) return nullptr;
      if (*p == ',') {
        ++p;
        if (in_object && (p = pass_key(p, end)) == nullptr) return nullptr;
        break;
      }
      if (*p != (in_object ? '}' : ']')) return nullptr;
      ++p;
      in_object = open.pop();
    }
  }
}

}  // namespace qo::json::scan
