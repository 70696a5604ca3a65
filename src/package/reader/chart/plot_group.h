#pragma once
// One plot group of a chart (a barChart, pieChart, ... element of the plot area): its options,
// axis ids, series and data labels.
#include "model/drawing/chart.h"
#include "package/reader/chart/chart_color_reader.h"
#include "package/reader/chart/chart_read_budget.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// Reads the group under the part's budget: its series first, then its own data labels.
ChartPlotGroup read_plot_group(const xml::XmlElement& group, ChartReadBudget& budget,
                               const ChartColorReader& colors);

// False only when the first delete child of a dLbls says "1" or "true".
bool labels_not_deleted(const xml::XmlElement& labels);

}  // namespace qo::drawingml
