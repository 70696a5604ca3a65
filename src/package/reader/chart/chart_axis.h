#pragma once
// The axes of a chart's plot area (catAx, valAx, dateAx, serAx) as ChartAxis records.
#include "model/drawing/chart.h"
#include "package/reader/chart/chart_color_reader.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// True for the local names catAx, valAx, dateAx and serAx.
bool is_axis_element(const xml::XmlElement& element);

// Always gives an axis; the kind comes from the element's local name (anything unknown is a
// value axis). Fields the element lacks or writes outside their accepted values stay none, the
// flags false. The category labels are left for the caller.
ChartAxis read_chart_axis(const xml::XmlElement& axis, const ChartColorReader& read_color);

}  // namespace qo::drawingml
