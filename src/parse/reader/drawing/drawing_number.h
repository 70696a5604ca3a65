#pragma once
// Numbers of DrawingML attributes: the leading integer of the text, kept only when it is a sane
// measure (finite, magnitude at most 1e12), so that hostile values never reach the model.
#include <optional>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::reader {

inline constexpr double kDrawingNumberLimit = 1e12;

// parse_leading_int of the text, when finite and within the limit.
std::optional<double> parse_valid_number(std::string_view text);
// parse_valid_number of the attribute written exactly `name`; none without it.
std::optional<double> valid_number_attr(const xml::XmlElement& element, std::string_view name);
// parse_leading_int of the attribute written exactly `name`, without the limit.
std::optional<double> leading_int_attr(const xml::XmlElement& element, std::string_view name);

}  // namespace qo::reader
