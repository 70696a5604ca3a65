/*
 * Reads the four edge insets of a relative rectangle, leaving a side absent when its number is
 * missing or invalid.
 */
#include "package/reader/drawing/paint/relative_rect_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "package/reader/drawing/support/bounded_number.h"

namespace qo::reader {
namespace {

std::optional<double> inset(const xml::XmlElement& element, std::string_view name) {
  const auto value = bounded_number(&element, name);
  if (!value) return std::nullopt;
  // 25000 gives 0.25; negative insets are kept, and 2000000 is cut from 20 to 10.
  return std::clamp(*value / 100000.0, -10.0, 10.0);
}

}  // namespace

model::RelativeRect read_relative_rect(const xml::XmlElement& element) {
  model::RelativeRect rect;
  rect.left = inset(element, "l");
  rect.top = inset(element, "t");
  rect.right = inset(element, "r");
  rect.bottom = inset(element, "b");
  return rect;
}

}  // namespace qo::reader
