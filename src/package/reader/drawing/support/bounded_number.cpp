/*
 * Reads a drawing attribute as a number within kMaxDrawingNumber, or gives none.
 */
#include "package/reader/drawing/support/bounded_number.h"

#include <cmath>

namespace qo::reader {

std::optional<double> bounded_number(const xml::XmlElement* element, std::string_view attribute) {
  if (element == nullptr) return std::nullopt;
  const auto text = element->attr(std::nullopt, attribute);
  if (!text) return std::nullopt;
  const auto value = xml::parse_leading_int(*text);
  // The isfinite test must stay beside the bound, since NaN compares false with any limit. The
  // bound is inclusive: 1e12 itself passes.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > kMaxDrawingNumber) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> finite_or_none(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace qo::reader
