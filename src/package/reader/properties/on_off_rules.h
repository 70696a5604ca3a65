#pragma once
// The different on/off rules of WordprocessingML properties, one named function each, so that a
// reader states which rule a toggle follows instead of spelling the comparison inline.
#include <optional>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::reader {

// Absent element: unset; present: false only for a w:val of exactly "0", "off" or "false".
// Inline: the property readers ask for many toggles, most of them absent.
inline std::optional<bool> on_off_toggle(const xml::XmlElement* element) {
  if (!element) return std::nullopt;
  return element->val_on_off();
}

// Absent element: unset; present: true unless w:val is exactly "0", "off" or "false", which
// also leaves it unset (the flag is never stored as false).
std::optional<bool> presence_flag(const xml::XmlElement* element);

// "0", "false" or "off" with ASCII letters compared without case.
bool is_off_value(std::string_view text);

// The text equals one of the three with ASCII letters compared without case.
bool equals_any_ignore_ascii_case(std::string_view text, std::string_view a, std::string_view b,
                                  std::string_view c);

// True for exactly "true" or "1"; unset for anything else or no value (never false).
std::optional<bool> true_or_unset(std::optional<std::string_view> value);

// Unset when absent or empty; true for exactly "true" or "1"; false for any other text.
std::optional<bool> strict_true_flag(std::optional<std::string_view> value);

// True when present and not an off word compared without case; unset otherwise (never false).
std::optional<bool> present_unless_off_ignore_case(std::optional<std::string_view> value);

}  // namespace qo::reader
