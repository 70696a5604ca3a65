#pragma once
// The named dash styles a shape's outline may carry in the display list. The page builder writes
// only names read here and the rasterizer draws each style by its own intervals.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qo::display {

enum class ShapeDash : std::uint8_t { Solid, Dot, Dash, LongDash, DashDot, DashDotDot };

// The style a dash name stands for: the presets of DrawingML and the border styles of
// WordprocessingML, case-sensitive; "solid" and the empty name are Solid. None for any other name.
std::optional<ShapeDash> shape_dash_style(std::string_view name);

}  // namespace qo::display
