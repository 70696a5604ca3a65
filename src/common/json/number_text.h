#pragma once
// Number-to-text conversions shared by the JSON writers, the XML writer and the canonical form.
#include <string>

namespace qo::json {

// ECMAScript Number::toString: shortest round-trip digits, positional for exponents -6 < n <= 21,
// otherwise "d.ddde+n"; both zeros give "0"; NaN and infinities as "NaN", "Infinity", "-Infinity".
std::string ecma_number_text(double value);
void append_ecma_number_text(std::string& out, double value);

}  // namespace qo::json
