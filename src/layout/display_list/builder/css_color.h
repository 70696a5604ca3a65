#pragma once
// Colour texts as documents write them (bare hexadecimal digits, "auto") made into CSS colours.
#include <string>
#include <string_view>

namespace qo::display_builder {

// Six bare hexadecimal digits gain a "#"; "auto" (any ASCII case) is black; empty, "#…",
// "rgb…", "transparent" and every other text stay as they are.
std::string normalizeCssColor(std::string_view text);

}  // namespace qo::display_builder
