#include "common/json/text_scan.h"

namespace qo::json::scan {

namespace {

// Passes over an escape whose backslash is consumed; nullptr when it is not well formed (a bad
// letter, short hex digits, or a surrogate that is not a leading one followed by a trailing one).
const char* pass_escape(const char* p, const char* end) {
  if (p == end) return nullptr;
  switch (*p) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't': return p + 1;
    case 'u': break;
    default: return nullptr;
  }
  ++p;
  const int unit = hex4(p, end);
  if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return nullptr;
  p += 4;
  if (unit < 0xD800 || unit > 0xDBFF) return p;
  if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return nullptr;
  const int low = hex4(p + 2, end);
  if (low < 0xDC00 || low > 0xDFFF) return nullptr;
  return p + 6;
}

}  // namespace

const char* pass_string_from_stop(const char* p, const char* end) {
  for (;;) {
    if (p == end) return nullptr;
    const auto byte = static_cast<unsigned char>(*p);
    if (byte == '"') return p + 1;
    if (byte == '\\') {
      p = pass_escape(p + 1, end);
      if (p == nullptr) return nullptr;
      p = find_string_stop(p, end);
      continue;
    }
    if (byte < 0x20) return nullptr;
    p = pass_utf8_run(p, end);
    if (p == nullptr) return nullptr;
    p = find_string_stop(p, end);
  }
}

}  // namespace qo::json::scan
