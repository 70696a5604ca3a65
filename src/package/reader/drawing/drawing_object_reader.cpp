/*
 * Routes a drawing element to the reader for its kind and wraps the result as a run item. Legacy
 * pict and object elements go to the VML reader; everything else is tested in a fixed order for a
 * text box, chart, SmartArt, shape and finally picture. The first match decides, and later routes
 * are not tried even if the chosen one yields nothing. Relationships may be null in the context,
 * which rules out charts and SmartArt but still lets shapes through.
 */
#include "package/reader/drawing/drawing_object_reader.h"

#include <cstdint>
#include <string_view>

#include "package/reader/drawing/chart_reference.h"
#include "package/reader/drawing/anchors/drawing_frame.h"
#include "package/reader/drawing/anchors/non_visual_properties.h"
#include "package/reader/drawing/pictures/picture_reader.h"
#include "package/reader/drawing/smart_art/smart_art_drawing.h"
#include "package/reader/drawing/shapes/text_box_frame.h"
#include "package/reader/drawing/vml/vml_drawing.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using ObjectResult = std::expected<std::optional<model::RunContent>, package::DocxParseError>;
namespace rc = model::run_content;

// The descendants searched for a SmartArt reference: children are depth 0, nothing below 32.
constexpr std::uint32_t kMaxSmartArtSearchDepth = 32;

// The first relIds element below `element`, depth first in document order.
const XmlElement* find_smart_art_reference(const XmlElement& element, std::uint32_t depth) {
  // Bounds the recursion, so deeply nested markup cannot exhaust the stack.
  if (depth > kMaxSmartArtSearchDepth) return nullptr;
  for (const xml::XmlNode& node : element.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    if (xml::local_name(child->name) == "relIds") return child;
    if (const XmlElement* found = find_smart_art_reference(*child, depth + 1)) return found;
  }
  return nullptr;
}

bool drawing_object_reader_is_shape_like(std::string_view name) {
  const std::string_view local = xml::local_name(name);
  return local == "spTree" || local == "grpSp" || local == "wsp" || local == "wgp" ||
         local == "wpc";
}

// Looks only at the direct children of the graphic data, so a shape buried deeper in some other
// element does not select the shape route.
bool holds_shape_or_group(const XmlElement& drawing) {
  const XmlElement* frame = find_drawing_frame_element(drawing.children);
  const XmlElement* data = frame == nullptr ? nullptr : find_graphic_data(*frame);
  if (data == nullptr) return false;
  for (const xml::XmlNode& node : data->children) {
    const XmlElement* child = node.as_element();
    if (child != nullptr && drawing_object_reader_is_shape_like(child->name)) return true;
  }
  return false;
}

ObjectResult read_vml_route(const XmlElement& element, DrawingReadContext& context) {
  std::vector<model::RunContent> items = read_vml_drawing(element, context);
  // A run item stands for one drawing, so only the first item is kept and any others are dropped.
  if (items.empty()) return std::nullopt;
  return std::move(items.front());
}

ObjectResult read_smart_art_route(const XmlElement& drawing, const XmlElement& rel_ids,
                                  DrawingReadContext& context) {
  auto shape = read_smart_art_drawing(drawing, rel_ids, context);
  if (!shape) return std::unexpected(std::move(shape.error()));
  // The read succeeded but gave no shape. The placeholder is returned instead of nothing, so the
  // drawing is not lost from the run.
  if (!*shape) return kept_drawing_placeholder();
  apply_non_visual_properties(**shape, drawing);
  return rc::Shape{model::Owned(std::move(**shape))};
}

// A shape, group or canvas through its frame, with its picture fills given their image data.
ObjectResult read_shape_route(const XmlElement& drawing, DrawingReadContext& context) {
  std::optional<model::Shape> shape = read_drawing_frame(drawing.children);
  if (!shape) return std::nullopt;
  // Without relationships the shape is still returned, only with its picture fills left
  // unresolved.
  if (context.relationships != nullptr) {
    resolve_picture_fills(*shape, *context.relationships, context.images);
  }
  apply_non_visual_properties(*shape, drawing);
  return rc::Shape{model::Owned(std::move(*shape))};
}

ObjectResult read_picture_route(const XmlElement& drawing, DrawingReadContext& context) {
  auto image = read_picture(drawing.children, context.relationships, context.images);
  if (!image) return std::nullopt;
  return rc::Drawing{model::Owned(std::move(*image))};
}

ObjectResult read_drawingml(const XmlElement& drawing, DrawingReadContext& context) {
  // Must come first: a text box drawing gives no item here, even if it also holds a chart or a
  // shape.
  if (has_text_box(drawing.children)) return std::nullopt;
  if (context.relationships != nullptr) {
    auto chart = read_chart_reference(drawing, *context.relationships, context.charts);
    // Returns on an error as well as on a found chart. Only a success without a value, meaning
    // this is no chart, falls through to the next test.
    if (!chart || *chart) return chart;
  }
  if (const XmlElement* rel_ids = find_smart_art_reference(drawing, 0)) {
    // The part ids cannot be looked up without relationships, so the drawing is kept as it is.
    if (context.relationships == nullptr) return kept_drawing_placeholder();
    return read_smart_art_route(drawing, *rel_ids, context);
  }
  if (holds_shape_or_group(drawing)) return read_shape_route(drawing, context);
  return read_picture_route(drawing, context);
}

}  // namespace

model::RunContent kept_drawing_placeholder() { return rc::OpaqueDrawing{}; }

// Both fields must be empty. The chart reader also produces an opaque drawing, but with the kind
// "drawing", so that one is not taken for the placeholder.
bool is_kept_drawing_placeholder(const model::RunContent& item) {
  const auto* opaque = std::get_if<rc::OpaqueDrawing>(&item);
  return opaque != nullptr && opaque->kind.empty() && opaque->xml->empty();
}

ObjectResult read_drawing_object(const XmlElement& element, DrawingReadContext& context) {
  const std::string_view local = xml::local_name(element.name);
  if (local == "pict" || local == "object") return read_vml_route(element, context);
  return read_drawingml(element, context);
}

}  // namespace qo::reader
