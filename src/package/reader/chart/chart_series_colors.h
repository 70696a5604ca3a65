#pragma once
// The colours a chart gives its series and points: the solid fill written in an element's shape
// properties, else the default palette entry of the series ordinal or point index.
#include <cstdint>
#include <optional>
#include <string>

#include "package/reader/chart/chart_color_reader.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// The first solidFill anywhere under the first spPr child of `parent` (an element such as a ser
// or a dPt), read and resolved by `read_color`. A fill inside the outline counts when no shape
// fill comes before it in document order.
std::optional<std::string> solid_fill_color_of(const xml::XmlElement& parent,
                                               const ChartColorReader& read_color);

// The palette entry at n modulo 8.
std::string default_series_color(std::uint64_t n);

}  // namespace qo::drawingml
