#pragma once
// The colour step of the chart readers, handed in by the caller: the children of a colour parent
// (a solidFill element) to "#RRGGBB" text, or none when they hold no colour that resolves. The
// reading and resolving of DrawingML colours live with the package reader, above this component,
// so the chart readers take the step as a value instead of calling it.
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "xml/xml_node.h"

namespace qo::drawingml {

using ChartColorReader =
    std::function<std::optional<std::string>(std::span<const xml::XmlNode> colour_parent_children)>;

}  // namespace qo::drawingml
