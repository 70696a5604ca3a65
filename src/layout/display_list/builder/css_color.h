#pragma once
// Colour texts as documents write them (bare hexadecimal digits, "auto") made into CSS colours.
#include <optional>
#include <string>
#include <string_view>

namespace qo::display_builder {

// Six bare hexadecimal digits gain a "#"; "auto" (any ASCII case) is black; empty, "#…",
// "rgb…", "transparent" and every other text stay as they are.
std::string normalizeCssColor(std::string_view text);

// A colour of a run, a line or a fill as the document or the layout input writes it: a colour
// the display list reads stays as it is, six bare hexadecimal digits gain a "#", and the
// highlight names of WordprocessingML (black, blue, cyan, green, magenta, red, yellow, white,
// darkBlue, darkCyan, darkGreen, darkMagenta, darkRed, darkYellow, darkGray, lightGray; any ASCII
// case) become their standard colours. None for "auto", "none" and every other text, for which
// the caller paints its own default (black text and lines, no fill), so one unreadable colour
// never fails a page.
std::optional<std::string> documentColor(std::string_view text);

}  // namespace qo::display_builder
