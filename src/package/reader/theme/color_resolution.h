#pragma once
// A colour value turned into a display colour "#RRGGBB". Scheme colour names resolve against the
// built-in default colours, never against the document's theme.
#include <optional>
#include <string>
#include <string_view>

#include "model/color_value.h"

namespace qo::reader {

// One hexadecimal byte ("00" to "FF", an optional leading "+") as a factor in 0..1.
std::optional<double> parse_theme_factor(std::string_view text);

// "#" and six upper-case hexadecimal digits after shade, tint and the lightness and saturation
// modifiers; none when there is no usable colour.
std::optional<std::string> resolve_color_rgb(const std::optional<model::ColorValue>& color);

}  // namespace qo::reader
