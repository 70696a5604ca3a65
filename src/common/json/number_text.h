#pragma once
// Number-to-text conversions shared by the JSON writers, the XML writer and the canonical form.
#include <cstddef>
#include <string>

namespace qo::json {

// ECMAScript Number::toString: shortest round-trip digits, positional for exponents -6 < n <= 21,
// otherwise "d.ddde+n"; both zeros give "0"; NaN and infinities as "NaN", "Infinity", "-Infinity".
std::string ecma_number_text(double value);
void append_ecma_number_text(std::string& out, double value);

// The float text of the JSON writers: shortest round-trip digits, plain decimal for
// 1e-5 <= |v| < 1e16 with whole values ending in ".0" (3.0, -0.0, 0.00001), otherwise
// d.ddd e exponent without a plus sign (1e16, 1.5e-7). Non-finite values give "null".
// Returns the length written to `buffer`.
std::size_t format_json_float(double value, char (&buffer)[32]);
void append_json_float(std::string& out, double value);

}  // namespace qo::json
