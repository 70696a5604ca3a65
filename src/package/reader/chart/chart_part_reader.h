#pragma once
// Reading a chart part's root element into a chart record, with the package reader's colour
// resolution for the fills and text colours the part names.
#include <optional>
#include <span>
#include <string>

#include "model/chart.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The children of a solid fill read as a DrawingML colour choice and resolved to "#RRGGBB".
std::optional<std::string> chart_color_text(std::span<const xml::XmlNode> fill_children);

// The chart read from the part, or nothing for a part without a plot group.
std::optional<model::Chart> read_chart_part(const xml::XmlElement& root);

}  // namespace qo::reader
