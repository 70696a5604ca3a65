#pragma once
// Character properties of chart texts (a:defRPr or a:rPr) and the outline of a chart element
// (the a:ln of its spPr), with colours resolved by the caller's colour step.
#include <optional>

#include "model/drawing/chart_parts.h"
#include "package/reader/chart/chart_color_reader.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// The properties of one defRPr or rPr element: latin typeface, size and spacing in points (sz
// and spc are hundredths of a point), b and i, and the first solid fill below it.
ChartTextProperties read_chart_run_properties(const xml::XmlElement& properties,
                                              const ChartColorReader& read_color);

// read_chart_run_properties of the first defRPr below the element, else of the first rPr; none
// when there is no element, neither is found, or the chosen one sets nothing.
std::optional<ChartTextProperties> read_chart_text_properties(const xml::XmlElement* element,
                                                              const ChartColorReader& read_color);

// The first ln child of a shape-properties element: noFill child, solidFill child colour and the
// width w in EMU. None without element, children or ln child.
std::optional<ChartLine> read_chart_line(const xml::XmlElement* shape_properties,
                                         const ChartColorReader& read_color);

}  // namespace qo::drawingml
