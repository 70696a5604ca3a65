#pragma once
// One path command of a glyph outline, in the font units of the face's design grid: x to the right
// of the glyph origin, y up from the baseline.
#include <array>
#include <cstdint>

namespace qo::text {

struct OutlineCommand {
  enum class Kind : std::uint8_t { Move = 0, Line = 1, Quad = 2, Cubic = 3, Close = 4 };
  Kind kind = Kind::Move;
  // move and line: x, y; quad: control, end; cubic: two controls, end; close: none.
  std::array<float, 6> coordinates{};

  bool operator==(const OutlineCommand&) const = default;
};

}  // namespace qo::text
