#pragma once
// The colour texts a display list carries: "transparent" (any ASCII case), #rgb, #rgba,
// #rrggbb, #rrggbbaa, rgb(r, g, b) and rgba(r, g, b, a), read into straight 8-bit channels.
// The page builder and the chart drawing check the colours they write with it; the rasterizer
// paints what it reads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qo::display {

struct ColorChannels {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const ColorChannels&) const = default;
};

// None for any other text; nothing around the colour is skipped and no other case is folded.
std::optional<ColorChannels> read_color_text(std::string_view text);

// "#rrggbb" in lower case, or "#rrggbbaa" when the colour is not opaque.
std::string color_text_of(ColorChannels color);

// A colour as documents and the layout input write it, made a colour text of this grammar: a
// text the grammar reads stays as it is, six bare hexadecimal digits gain a "#", and the
// highlight names of WordprocessingML (black, blue, cyan, green, magenta, red, yellow, white,
// darkBlue, darkCyan, darkGreen, darkMagenta, darkRed, darkYellow, darkGray, lightGray; any ASCII
// case) become their standard colours. None for "auto", "none" and every other text, for which
// the caller paints its own default, so one unreadable colour never fails a page.
// The rule for run, line, fill, highlight and shape colours: a fill's or a highlight's "auto" is
// none, and text and lines fall back to black at the caller. Page borders keep their own rule
// (display_builder::normalizeCssColor), where "auto" is always black and a text passes unchecked.
std::optional<std::string> document_color(std::string_view text);

}  // namespace qo::display
