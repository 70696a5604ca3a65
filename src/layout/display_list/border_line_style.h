#pragma once
// The fifteen line styles of border lines and of decorations drawn as border lines.
#include <cstdint>

namespace qo::display {

enum class BorderLineStyle : std::uint8_t {
  Solid, Double, Dotted, Dashed, DashDot, DashDotDot, Triple, ThinThick, ThickThin, Wave,
  DoubleWave, Groove, Ridge, Inset, Outset
};

}  // namespace qo::display
