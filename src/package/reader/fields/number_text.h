#pragma once
// Numbers written as text in content-control and form-field attributes.
#include <optional>
#include <string_view>

namespace qo::reader {

// A whole decimal floating-point literal ([+-] digits [. digits] [e [+-] digits]) read as a
// finite double; none for anything else (no trimming, no "inf" or "nan").
std::optional<double> parse_decimal_literal(std::string_view text);

}  // namespace qo::reader
