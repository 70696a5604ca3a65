/*
 * Reads an attribute as a three-state switch; unknown text and a missing attribute both give none,
 * so a caller applies one default to both.
 */
#include "package/reader/drawing/support/on_off_attribute.h"

namespace qo::reader {

std::optional<bool> on_off_attribute(const xml::XmlElement* element, std::string_view name) {
  if (!element) return std::nullopt;
  const auto value = element->attr(std::nullopt, name);
  if (!value) return std::nullopt;
  if (*value == "1" || *value == "true" || *value == "on") return true;
  if (*value == "0" || *value == "false" || *value == "off") return false;
  return std::nullopt;
}

}  // namespace qo::reader
