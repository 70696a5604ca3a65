#pragma once
// A whole chart part: its plot groups with their series, the chart kind, the chart-level series,
// the axes, the title and the legend, read from the part's root element.
#include <optional>

#include "model/drawing/chart.h"
#include "package/reader/chart/chart_color_reader.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// Sets the chart-part fields of a chart (kind, title, legend, series, axes, plot groups and the
// axis list) under a read budget of its own; none when the part has no plot area or no plot group
// in it. `colors` turns the children of a solid fill into colour text.
std::optional<Chart> read_chart_part(const xml::XmlElement& root, const ChartColorReader& colors);

}  // namespace qo::drawingml
