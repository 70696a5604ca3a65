#pragma once
// A w:drawing that shows a chart part: the chart record the package reader read from that part,
// copied for the run with the drawing's placement, or the drawing kept as XML when the part was
// never read.
#include <expected>
#include <optional>

#include "model/run_content.h"
#include "package/reader/chart/chart_parts.h"
#include "package/reader/parts/relationship_map.h"
#include "package/parse_error.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The transitional relationship type of chart parts; the strict form is not a chart reference.
inline constexpr std::string_view kChartRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart";

// None when the drawing holds no chart element with an r:id naming an internal chart
// relationship. Fails only when the relationship's target escapes the package.
std::expected<std::optional<model::RunContent>, package::DocxParseError> read_chart_reference(
    const xml::XmlElement& drawing, const RelationshipMap& relationships,
    const ChartPartMap& charts);

}  // namespace qo::reader
