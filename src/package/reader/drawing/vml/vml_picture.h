#pragma once
// A VML picture: a v:shape (or v:rect, v:oval, v:roundrect) whose v:imagedata names an image
// relationship, read into the model's picture record with its box, placement, crop and outline.
#include <string>

#include "model/image.h"
#include "package/reader/drawing/support/drawing_read_context.h"
#include "xml/xml_node.h"

namespace qo::reader {

model::Image read_vml_picture(const xml::XmlElement& shape, const xml::XmlElement& image_data,
                              std::string relationship_id, const DrawingReadContext& context);

}  // namespace qo::reader
