#pragma once
// What a plot-area child stands for: the chart kind of a plot group ("bar", "pie", "scatter", ...)
// and whether its series colour their points one by one from the palette.
#include <optional>
#include <string>

#include "xml/xml_node.h"

namespace qo::drawingml {

// The kind of a plot-group element, its 3-D form counting as the flat one; none for any element
// that is not a plot group. A bar group is "bar" only when its barDir says so, else "column".
std::optional<std::string> chart_kind_of(const xml::XmlElement& element);

// False only when the first varyColors child says "false" or "0"; an absent flag means true.
bool read_vary_colors(const xml::XmlElement& group);

// Pie, pie-of-pie and doughnut groups colour each point, and so does a bar group holding exactly
// one series; nothing does when varyColors turns it off.
bool varies_colors_by_point(const xml::XmlElement& group);

}  // namespace qo::drawingml
