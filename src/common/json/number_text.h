#pragma once
// Number-to-text conversions shared by the JSON writers, the XML writer and the canonical form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/json/number.h"

namespace qo::json {

// Decimal digits of an integer ("-" first when negative), written at `out`; returns the end.
// At most 20 bytes are written.
char* write_u64_text(char* out, std::uint64_t value);
char* write_i64_text(char* out, std::int64_t value);
// The number of bytes the two above write.
std::size_t u64_text_length(std::uint64_t value);
std::size_t i64_text_length(std::int64_t value);

// ECMAScript Number::toString: shortest round-trip digits, positional for exponents -6 < n <= 21,
// otherwise "d.ddde+n"; both zeros give "0"; NaN and infinities as "NaN", "Infinity", "-Infinity".
std::string ecma_number_text(double value);
void append_ecma_number_text(std::string& out, double value);

// The float text of the JSON writers: shortest round-trip digits, plain decimal for
// 1e-5 <= |v| < 1e16 with whole values ending in ".0" (3.0, -0.0, 0.00001), otherwise
// d.ddd e exponent without a plus sign (1e16, 1.5e-7). Non-finite values give "null".
// Returns the length written to `buffer`.
std::size_t format_json_float(double value, char (&buffer)[32]);
// The same layout with a signed exponent ("1e+16"), as the JSON number display writes floats.
std::size_t format_json_display_float(double value, char (&buffer)[32]);
// The two above written at `out`, which has room for 32 bytes; return the end.
char* write_json_float(char* out, double value);
char* write_json_display_float(char* out, double value);
// The lengths the two above write, found without writing the usual short forms.
std::size_t json_float_length(double value);
std::size_t json_display_float_length(double value);

// "JSON number display": integers exact; a double in the float layout above but with a signed
// exponent ("1e+16", "2.5e-7").
std::string json_display_number_text(const Number& number);
// The double with no fractional digits: its integer digits, "-" when negative ("-0" for -0.0).
std::string integral_text(double value);
// Attribute text of a number: integral values within 2^53 - 1 as integral_text, others as the
// JSON number display.
std::string json_value_number_text(const Number& number);
// Integral values below 1e15 in magnitude as integral_text, others as the JSON number display.
std::string json_number_text(const Number& number);
// Never an exponent: integral values exactly ("1" and 21 zeros for 1e21, "-0"), others with the
// shortest round-trip digits written out (0.00000015); "NaN", "inf", "-inf".
std::string plain_decimal_text(double value);
// Whole values below 9e15 as integers, non-finite values as "0", others in the float layout.
std::string display_number_text(double value);

// Whole-text parsers; none on anything else (no white space is skipped).
// Optional sign, digits with an optional point and fraction (a digit on at least one side),
// optional exponent; or inf, infinity, nan in any letter case. Overflow gives an infinity.
std::optional<double> parse_float_literal(std::string_view text);
// Optional "+" or "-", then one or more decimal digits, within the signed 64-bit range.
std::optional<std::int64_t> parse_i64_decimal(std::string_view text);
// Optional "+", then decimal digits / hexadecimal digits (no prefix), without overflow.
std::optional<std::uint64_t> parse_u64_decimal(std::string_view text);
std::optional<std::uint64_t> parse_hex_u64(std::string_view text);
std::optional<std::uint32_t> parse_hex_u32(std::string_view text);

// Float to integer, truncating toward zero: NaN gives 0, values beyond the range the nearest end
// (negative values give 0 for the unsigned forms).
std::int64_t trunc_sat_i64(double value);
std::uint64_t trunc_sat_u64(double value);
std::uint32_t trunc_sat_u32(double value);
// The integer part of `value` brought into lo..hi (lo <= hi); NaN and infinities give lo, as a
// count or span that is not a finite number falls back to its smallest allowed value.
std::uint32_t clamp_u32(double value, std::uint32_t lo, std::uint32_t hi);
// Rounding to a whole double: half away from zero / half toward positive infinity.
double round_half_away(double value);
double round_half_up(double value);

}  // namespace qo::json
