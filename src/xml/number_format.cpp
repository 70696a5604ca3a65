/*
 * Turns model numbers into attribute text, rounding first where a whole number is wanted.
 */
#include "xml/number_format.h"

#include <cmath>

#include "common/json/number_text.h"

namespace qo::xml {

std::string format_xml_number(double value) { return qo::json::ecma_number_text(value); }

std::string format_rounded_int(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return "0";
  // Halves go up: 2.5 becomes 3, -2.5 becomes -2.
  const double rounded = std::floor(*value + 0.5);
  if (rounded == 0) return "0";
  return format_xml_number(rounded);
}

}  // namespace qo::xml
