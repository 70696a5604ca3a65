#pragma once
// The legend of a chart part: where it sits, whether it overlaps the plot, and its text look.
#include <optional>

#include "model/drawing/chart_parts.h"
#include "package/reader/chart/chart_color_reader.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// The first legend anywhere below the root; none when the part has none.
std::optional<ChartLegend> read_chart_legend(const xml::XmlElement& root, const ChartColorReader& colors);

}  // namespace qo::drawingml
