#pragma once
// The colour texts a display list carries: "transparent" (any ASCII case), #rgb, #rgba,
// #rrggbb, #rrggbbaa, rgb(r, g, b) and rgba(r, g, b, a), read into straight 8-bit channels.
// The page builder checks the colours it writes with it; the rasterizer paints what it reads.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qo::display {

struct ColorChannels {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const ColorChannels&) const = default;
};

// None for any other text; nothing around the colour is skipped and no other case is folded.
std::optional<ColorChannels> read_color_text(std::string_view text);

}  // namespace qo::display
