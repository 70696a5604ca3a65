/*
 * Reads attribute text as optional numbers: the lookup by name and the integer parsing are shared
 * in form, and valid_number_attr adds a range check.
 */
#include "parse/reader/drawing/drawing_number.h"

#include <cmath>

namespace qo::reader {

std::optional<double> parse_valid_number(std::string_view text) {
  const std::optional<double> value = xml::parse_leading_int(text);
  // NaN compares false with the limit, so the isfinite test has to reject it; a magnitude of
  // exactly 1e12 passes.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > kDrawingNumberLimit) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> valid_number_attr(const xml::XmlElement& element, std::string_view name) {
  const auto text = element.attr(std::nullopt, name);
  if (!text) return std::nullopt;
  return parse_valid_number(*text);
}

std::optional<double> leading_int_attr(const xml::XmlElement& element, std::string_view name) {
  const auto text = element.attr(std::nullopt, name);
  if (!text) return std::nullopt;
  return xml::parse_leading_int(*text);
}

}  // namespace qo::reader
