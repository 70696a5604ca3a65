#pragma once
// The floating position and the wrap of a shape or text box anchored by a wp:anchor.
#include <optional>

#include "model/drawing/image_placement.h"
#include "xml/xml_node.h"

namespace qo::reader {

// None when the anchor carries nothing that places it: no position axes, no hidden or locked
// attribute (any value counts), no readable relativeHeight, behindDoc not "1", no wp:simplePos
// child and simplePos not "1".
std::optional<drawingml::ImagePosition> read_anchor_position(const xml::XmlElement& anchor);

// The wrap element's kind and distances, the anchor's distances filling the missing ones.
drawingml::ImageWrap read_anchor_wrap(const xml::XmlElement& anchor);

}  // namespace qo::reader
