/*
 * Turns on/off attributes into optional flags under rules that differ in whether letter case
 * counts and whether an off word gives false or unset. Of the flag functions here, only
 * strict_true_flag can return false.
 */
#include "package/reader/properties/on_off_rules.h"

#include "common/ascii.h"

namespace qo::reader {
namespace {

// Case counts: "OFF" is no off word here, so presence_flag gives true for it, while is_off_value
// accepts it.
bool is_exact_off_word(std::string_view text) {
  return text == "0" || text == "off" || text == "false";
}

}  // namespace

std::optional<bool> presence_flag(const xml::XmlElement* element) {
  if (!element) return std::nullopt;
  const auto value = element->attr("w", "val");
  if (value && is_exact_off_word(*value)) return std::nullopt;
  return true;
}

bool is_off_value(std::string_view text) { return equals_any_ignore_ascii_case(text, "0", "false", "off"); }

bool equals_any_ignore_ascii_case(std::string_view text, std::string_view a, std::string_view b,
                                  std::string_view c) {
  return equals_ignoring_ascii_case(text, a) || equals_ignoring_ascii_case(text, b) ||
         equals_ignoring_ascii_case(text, c);
}

std::optional<bool> true_or_unset(std::optional<std::string_view> value) {
  if (value && (*value == "true" || *value == "1")) return true;
  return std::nullopt;
}

std::optional<bool> strict_true_flag(std::optional<std::string_view> value) {
  if (!value || value->empty()) return std::nullopt;
  return *value == "true" || *value == "1";
}

// Empty text is no off word, so it gives true, where strict_true_flag leaves it unset.
std::optional<bool> present_unless_off_ignore_case(std::optional<std::string_view> value) {
  if (value && !is_off_value(*value)) return true;
  return std::nullopt;
}

}  // namespace qo::reader
