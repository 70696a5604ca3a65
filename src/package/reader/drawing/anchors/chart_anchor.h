#pragma once
// Placement of a chart reference: the wp:inline or wp:anchor among a w:drawing's children fills
// the chart record's description, decorative flag, wrap, relative height, position and size.
#include <optional>
#include <span>

#include "model/drawing/chart.h"
#include "model/drawing/image_size.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Leaves the chart unchanged without a wp:inline or wp:anchor. An inline sets only the docPr
// fields and an inline wrap; an anchor always gives a position. The anchor's own distances do
// not reach a chart's wrap.
void apply_chart_anchor(drawingml::Chart& chart, std::span<const xml::XmlNode> drawing_children);

// The frame's wp:extent when both cx and cy read; none otherwise.
std::optional<drawingml::ImageSize> read_chart_extent(std::span<const xml::XmlNode> drawing_children);

}  // namespace qo::reader
