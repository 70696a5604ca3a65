/*
 * Walks text by UTF-8 code points to find a byte offset for the cut, then quotes the result.
 */
#include "common/clipped_input.h"

#include "common/json/error.h"
#include "common/utf8.h"

namespace qo {

std::string clipped_input(std::string_view text) {
  std::size_t offset = 0;
  for (std::size_t characters = 0; offset < text.size(); ++characters) {
    // Reached only while bytes remain, so exactly 200 characters come back whole and a 201st
    // triggers the cut.
    if (characters == kQuotedInputCharacters) return std::string(text.substr(0, offset)) + "\u2026";
    next_utf8_code_point(text, offset);
  }
  return std::string(text);
}

std::string quoted_input(std::string_view text) { return json::quoted_debug_text(clipped_input(text)); }

}  // namespace qo
