#pragma once
// Palette colours for the data points that a colour-by-point series leaves out.
#include "model/drawing/chart.h"
#include "package/reader/chart/chart_color_reader.h"
#include "package/reader/chart/chart_read_budget.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// For a group that colours each point: every series without a solid fill of its own gets a point
// with the palette colour of its position for each finite value that no point of its own names,
// appended in ascending position and charged to the budget. A series holding a point without an
// index is left as it is.
void add_point_colors(const xml::XmlElement& group_element, ChartPlotGroup& group,
                      ChartReadBudget& budget, const ChartColorReader& colors);

}  // namespace qo::drawingml
