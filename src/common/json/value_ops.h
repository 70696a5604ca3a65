#pragma once
// Operations on value trees shared by the editing side, the display-list bridge and shape
// texts: integral normalisation, truth and count readings, JSON pointers, and the number rule
// for values converted from the editing model.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/fwd.h"

namespace qo::json {

// Replaces, at any depth, every float that is finite, whole and at most 2^63 in magnitude by the
// integer of the same value (2^63 becomes 9223372036854775807, -0.0 becomes 0).
void normalize_integral_numbers(Value& value);

// null false; a boolean itself; a number true unless zero; a string true unless empty; arrays
// and objects true.
bool json_truthy(const Value& value);

// A number as an unsigned count (truncated, saturating, NaN and negatives 0); `fallback` for
// anything that is not a number.
std::uint64_t json_count(const Value& value, std::uint64_t fallback);

// Attribute text of a value: "null", "true", "false"; numbers by json_value_number_text; a
// string's own characters, unquoted; arrays and objects as compact text with keys in byte order
// and floats in the JSON number display ("1e+16").
std::string json_value_text(const Value& value);

// RFC 6901: the value `pointer` ("/a/0", "~1" for "/", "~0" for "~") names, or nullptr.
const Value* json_pointer(const Value& root, std::string_view pointer);

// A double as a JSON value: whole and within the signed 64-bit range, an integer (-0.0 gives 0);
// other finite values a float; non-finite values null.
Value number_value_from_double(double value);

}  // namespace qo::json
