#pragma once
// How error messages quote a caller's text: at most kQuotedInputCharacters characters of it, so
// that a huge input cannot make a huge message.
#include <cstddef>
#include <string>
#include <string_view>

namespace qo {

inline constexpr std::size_t kQuotedInputCharacters = 200;

// `text` when it has at most kQuotedInputCharacters characters; otherwise its first
// kQuotedInputCharacters characters followed by "…". An ill-formed byte sequence counts as one
// character.
std::string clipped_input(std::string_view text);

// The quoted debug form (json::quoted_debug_text) of clipped_input(text).
std::string quoted_input(std::string_view text);

}  // namespace qo
