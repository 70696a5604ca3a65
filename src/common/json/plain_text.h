#pragma once
// Whether a text is written as JSON string content just as it is, with no escape: no control
// byte, no quote and no backslash. Names fixed in codec descriptions are tested once, when the
// description is made.
#include <span>
#include <string_view>

namespace qo::json {

// A byte a JSON string writes as an escape.
constexpr bool needs_json_escape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

constexpr bool is_plain_json_text(std::string_view text) {
  for (const char c : text)
    if (needs_json_escape(static_cast<unsigned char>(c))) return false;
  return true;
}

constexpr bool all_plain_json_text(std::span<const std::string_view> texts) {
  for (const std::string_view text : texts)
    if (!is_plain_json_text(text)) return false;
  return true;
}

}  // namespace qo::json
