#pragma once
// The VML content of a run's w:pict or w:object: a horizontal rule or a picture, or nothing.
#include <vector>

#include "model/run_content.h"
#include "package/reader/drawing/support/drawing_read_context.h"
#include "xml/xml_node.h"

namespace qo::reader {

// No item, one "horizontalRule" item or one "drawing" item. Never fails.
std::vector<model::RunContent> read_vml_drawing(const xml::XmlElement& element,
                                                const DrawingReadContext& context);

}  // namespace qo::reader
