#pragma once
// The two number readers of chart parts: point counts and indexes (unsigned 32-bit decimal
// integers) and values (decimal floating point, or an unsigned integer written with a 0x, 0b or
// 0o prefix). Both trim Unicode white space and give none for anything else.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qo::drawingml {

// ASCII digits only (leading zeros allowed, no sign), at most 4294967295.
std::optional<std::uint32_t> parse_u32_text(std::optional<std::string_view> text);

// A finite number: "0x"/"0X", "0b"/"0B" or "0o"/"0O" followed by an optional "+" and the digits
// of that base (at most 2^64 - 1), else a decimal literal [+-]digits[.digits][(e|E)[+-]digits]
// or [+-].digits[...]; infinities, NaN and values that overflow give none.
std::optional<double> parse_numeric_value(std::optional<std::string_view> text);

}  // namespace qo::drawingml
