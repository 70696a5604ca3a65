#pragma once
// Model numbers as attribute text.
#include <optional>
#include <string>

namespace qo::xml {

// ECMAScript Number-to-String text; both zeros give "0".
std::string format_xml_number(double value);

// Rounded half up to a whole number; absent, non-finite and zero results give "0".
std::string format_rounded_int(std::optional<double> value);

}  // namespace qo::xml
