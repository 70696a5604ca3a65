#pragma once
// Colour texts as documents write them (bare hexadecimal digits, "auto") made into CSS colours.
#include <string>
#include <string_view>

namespace qo::display_builder {

// The rule for page-border colours: six bare hexadecimal digits gain a "#"; "auto" (any ASCII
// case) is black; empty, "#…", "rgb…", "transparent" and every other text stay as they are.
// A border's "auto" is the text colour, so it is drawn black, and a text this rule does not
// know passes on as written. Fills, highlights and other colours use display::document_color,
// where "auto" is no colour at all and the caller paints its own default.
std::string normalizeCssColor(std::string_view text);

}  // namespace qo::display_builder
