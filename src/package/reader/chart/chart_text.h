#pragma once
// The plain text of a chart text element (a title, a series name, a label): its rich-text runs
// joined, else its cached value.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "xml/xml_node.h"

namespace qo::drawingml {

// The most t elements one collection gathers.
inline constexpr std::size_t kMaxChartTextElements = 100000;

// Every element named t in the subtree in document order, the start included, at most 64 levels
// below the start and at most kMaxChartTextElements of them. A t's own descendants are searched
// too.
std::vector<const xml::XmlElement*> collect_t_elements(const xml::XmlElement& start);

// The t texts of the first rich descendant joined without separators (paragraph breaks are
// lost), trimmed; when that is empty, the trimmed text of the first v descendant; none when both
// are empty or there is no element.
std::optional<std::string> read_chart_text(const xml::XmlElement* element);

}  // namespace qo::drawingml
