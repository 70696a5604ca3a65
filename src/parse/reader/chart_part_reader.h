#pragma once
// Reading a chart part's root element into a chart record.
#include <optional>

#include "parse/model/chart.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Yields nothing yet: chart parts are parsed and left out until their content is read.
std::optional<model::Chart> read_chart_part(const xml::XmlElement& root);

}  // namespace qo::reader
