#pragma once
// Colour texts as documents write them (bare hexadecimal digits, "auto") made into CSS colours.
#include <optional>
#include <string>
#include <string_view>

#include "layout/display_list/color_text.h"

namespace qo::display_builder {

// Six bare hexadecimal digits gain a "#"; "auto" (any ASCII case) is black; empty, "#…",
// "rgb…", "transparent" and every other text stay as they are.
std::string normalizeCssColor(std::string_view text);

// A colour of a run, a line, a fill or a shape as the document or the layout input writes it,
// read as display::document_color reads it. None for "auto", "none" and every other text, for
// which the caller paints its own default (black text and lines, no fill, a shape's own
// defaults), so one unreadable colour never fails a page.
inline std::optional<std::string> documentColor(std::string_view text) { return display::document_color(text); }

}  // namespace qo::display_builder
