#pragma once
// A DrawingML relative rectangle (srcRect, fillRect, fillToRect): four insets in thousandths of a
// percent, as fractions of the size.
#include "model/relative_rect.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Each of l, t, r, b that is a valid number v gives clamp(v / 100000, -10, 10).
model::RelativeRect read_relative_rect(const xml::XmlElement& element);

}  // namespace qo::reader
