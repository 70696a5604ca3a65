#pragma once
// Pictures and DrawingML shapes regenerated as one w:drawing each: inline or anchored frame,
// wrap, non-visual properties and the graphic (a pic:pic or a wps:wsp whose text box content is
// written back through the block writer). Drawings read from a document are replayed from their
// kept markup by the run writer instead.
#include <optional>
#include <string>

#include "model/image.h"
#include "model/shape.h"
#include "package/writer/serialize/serializer_context.h"
#include "xml/xml_writer.h"

namespace qo::writer {

std::string write_picture_drawing(const model::Image& image, SerializerContext& context);
WriteResult write_shape_drawing(const model::Shape& shape, SerializerContext& context);

// The helpers, each appending to an open writer.
void write_xfrm(xml::XmlWriter& writer, const std::optional<model::Transform2D>& transform,
                double width, double height);
void write_drawing_color(xml::XmlWriter& writer, const model::ColorValue& colour);
void write_line_properties(xml::XmlWriter& writer, const model::ShapeOutline& outline);
void write_extent(xml::XmlWriter& writer, double width, double height);
void write_anchor_position(xml::XmlWriter& writer,
                           const std::optional<drawingml::ImagePosition>& position);
void write_wrap(xml::XmlWriter& writer, const drawingml::ImageWrap* wrap);
void write_effect_extent(xml::XmlWriter& writer, const std::optional<model::ImagePadding>& extent);

}  // namespace qo::writer
