#include "package/reader/properties/property_lookup.h"

namespace qo::reader {

std::optional<std::string> w_attr(const xml::XmlElement* element, std::string_view local) {
  if (!element) return std::nullopt;
  const auto value = find_w_attr(*element, local);
  if (!value) return std::nullopt;
  // Built inside the result, so no text is moved into it.
  return std::optional<std::string>(std::in_place, *value);
}

std::optional<std::string> w_attr_nonempty(const xml::XmlElement* element,
                                           std::string_view local) {
  auto value = w_attr(element, local);
  if (value && value->empty()) return std::nullopt;
  return value;
}

std::optional<double> number_of_text(std::string_view value) {
  // Most values are a few plain digits, which parse_leading_int reads as exactly this sum.
  if (!value.empty() && value.size() <= 9) {
    std::uint32_t number = 0;
    for (const char c : value) {
      if (c < '0' || c > '9') return xml::parse_leading_int(value);
      number = number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<double>(number);
  }
  return xml::parse_leading_int(value);
}

std::optional<double> w_attr_number(const xml::XmlElement* element, std::string_view local) {
  if (!element) return std::nullopt;
  return as_number(find_w_attr(*element, local));
}

std::string cut_to_scalars(std::string_view utf8, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Every byte that is not a continuation byte starts a new scalar value.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (seen == count) return std::string(utf8.substr(0, i));
      ++seen;
    }
  }
  return std::string(utf8);
}

}  // namespace qo::reader
