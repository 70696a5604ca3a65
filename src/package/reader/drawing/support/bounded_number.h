#pragma once
// The numbers of drawing attributes that count only within the drawing readers' bound: the
// leading integer of the trimmed text, finite and at most 1e12 in magnitude.
#include <optional>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::reader {

inline constexpr double kMaxDrawingNumber = 1e12;

// None for a missing element or attribute, text without leading digits, or a value past the bound.
std::optional<double> bounded_number(const xml::XmlElement* element, std::string_view attribute);

// The value itself when finite, else none: computed placements that overflowed stay absent.
std::optional<double> finite_or_none(double value);

}  // namespace qo::reader
