#pragma once
// The number of the display list's positions, lengths and amounts: a JSON number kept in the
// kind it was read or built in (unsigned integer, negative integer or finite double).
#include "common/json/number.h"

namespace qo::display {

using DisplayNumber = json::Number;

// What producers store for a computed length: the nearest thousandth (halves away from zero),
// an integer when whole and below 9e15 in magnitude (-0 gives 0), a double otherwise; a value
// that is not finite gives the integer 0.
DisplayNumber round_display_number(double value);

}  // namespace qo::display
