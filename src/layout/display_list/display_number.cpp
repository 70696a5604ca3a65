#include "layout/display_list/display_number.h"

#include <cmath>
#include <cstdint>

#include "common/json/number_text.h"

namespace qo::display {

DisplayNumber round_display_number(double value) {
  if (!std::isfinite(value)) return DisplayNumber::from_u64(0);
  // Beyond 1e300 a thousand times the value overflows; such a value has no thousandths left.
  const double scaled = value * 1000.0;
  const double rounded = std::isfinite(scaled) ? json::round_half_away(scaled) / 1000.0 : value;
  if (rounded == 0) return DisplayNumber::from_u64(0);
  if (std::fabs(rounded) < 9e15 && rounded == std::trunc(rounded))
    return DisplayNumber::from_i64(static_cast<std::int64_t>(rounded));
  return DisplayNumber::from_f64(rounded);
}

}  // namespace qo::display
