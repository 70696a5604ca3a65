/*
 * Builds a Shape from one DrawingML element in two stages: the child elements of interest are
 * located once, then small readers each fill their own part of the shape from those pointers.
 * Explicit shape properties are consulted before the style element when the simple fill is chosen,
 * and a custom path before a preset one. The box is read ahead of the geometry, since a preset
 * path depends on the aspect ratio of the size. A source that is not found leaves its field at the
 * default instead of stopping the read.
 */
#include "package/reader/drawing/shapes/shape_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/drawing/preset_geometry.h"
#include "package/reader/drawing/geometry/custom_geometry.h"
#include "package/reader/drawing/support/drawing_descendant.h"
#include "package/reader/drawing/paint/drawingml_color.h"
#include "package/reader/drawing/paint/fill_paint.h"
#include "package/reader/drawing/support/on_off_attribute.h"
#include "package/reader/drawing/geometry/preset_adjustments.h"
#include "package/reader/drawing/shapes/shape_body_properties.h"
#include "package/reader/drawing/paint/shape_effects.h"
#include "package/reader/drawing/paint/shape_fill.h"
#include "package/reader/drawing/paint/shape_outline.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Borrowed pointers into the caller's element tree, null where nothing was found; they must not
// outlive that tree.
struct ShapeParts {
  const XmlElement* non_visual = nullptr;
  const XmlElement* properties = nullptr;
  const XmlElement* style = nullptr;
  const XmlElement* non_visual_shape = nullptr;
  const XmlElement* text_box_content = nullptr;
  const XmlElement* body_properties = nullptr;
};

// Direct children are matched by local name, so the same code serves elements with different
// namespace prefixes; only w:txbxContent needs its full qualified name. A bodyPr directly under
// the shape wins, and the one inside txBody is searched for only when there is none.
ShapeParts locate_parts(const XmlElement& element) {
  ShapeParts parts;
  parts.non_visual = find_drawing_descendant(&element, "cNvPr");
  parts.properties = xml::find_child_by_local_name(element, "spPr");
  parts.style = xml::find_child_by_local_name(element, "style");
  parts.non_visual_shape = xml::find_child_by_local_name(element, "cNvSpPr");
  if (const XmlElement* box = xml::find_child_by_local_name(element, "txbx")) {
    parts.text_box_content = xml::find_child_by_qname(*box, "w:txbxContent");
  }
  parts.body_properties = xml::find_child_by_local_name(element, "bodyPr");
  if (parts.body_properties == nullptr) {
    if (const XmlElement* text_body = xml::find_child_by_local_name(element, "txBody")) {
      parts.body_properties = find_drawing_descendant(text_body, "bodyPr");
    }
  }
  return parts;
}

// An attribute that is present but empty gives an empty string, which stays distinct from an
// absent one.
std::optional<std::string> shape_reader_text_of(const XmlElement* element, std::string_view attribute) {
  if (element == nullptr) return std::nullopt;
  const auto value = element->attr(std::nullopt, attribute);
  if (!value) return std::nullopt;
  return std::string(*value);
}

void read_identity(const ShapeParts& parts, model::Shape& shape) {
  if (const XmlElement* c_nv_pr = parts.non_visual) {
    shape.id = shape_reader_text_of(c_nv_pr, "id");
    shape.name = shape_reader_text_of(c_nv_pr, "name");
    shape.title = shape_reader_text_of(c_nv_pr, "title");
    shape.description = shape_reader_text_of(c_nv_pr, "descr");
    shape.hidden = on_off_attribute(c_nv_pr, "hidden");
    shape.decorative = on_off_attribute(c_nv_pr, "decorative");
  }
  shape.text_box = on_off_attribute(parts.non_visual_shape, "txBox");
}

// A missing element, a missing attribute and text without a leading number all give 0.0, so
// callers cannot tell them from a real zero.
double size_value(const XmlElement* ext, std::string_view attribute) {
  if (ext == nullptr) return 0.0;
  const auto text = ext->attr(std::nullopt, attribute);
  const auto value = text ? xml::parse_leading_int(*text) : std::nullopt;
  return value.value_or(0.0);
}

std::optional<double> rotation_degrees(const XmlElement& xfrm) {
  const auto text = xfrm.attr(std::nullopt, "rot");
  if (!text || text->empty()) return std::nullopt;
  const auto value = xml::parse_leading_int(*text);
  if (!value) return std::nullopt;
  return *value / 60000.0;
}

// Stricter than the on/off rule used for the identity flags: "true" and "0" both leave the flag
// absent, and false is never returned.
std::optional<bool> exact_one(const XmlElement& element, std::string_view attribute) {
  const auto value = element.attr(std::nullopt, attribute);
  if (value && *value == "1") return true;
  return std::nullopt;
}

// Without an a:xfrm both size and transform keep their defaults. With an a:xfrm but no a:ext, the
// size is set to 0 by 0 and rotation and flips are still read.
void read_box(const XmlElement* properties, model::Shape& shape) {
  const XmlElement* xfrm = properties ? xml::find_child_by_qname(*properties, "a:xfrm") : nullptr;
  if (xfrm == nullptr) return;
  const XmlElement* ext = xml::find_child_by_qname(*xfrm, "a:ext");
  shape.size = {size_value(ext, "cx"), size_value(ext, "cy")};
  model::Transform2D transform{rotation_degrees(*xfrm), exact_one(*xfrm, "flipH"),
                               exact_one(*xfrm, "flipV")};
  // A transform is stored only if at least one part is present. A `rot` of "0" counts as present,
  // so it is kept as 0 degrees.
  if (transform != model::Transform2D{}) shape.transform = transform;
}

// `aspect` is width divided by height. A preset without a name, or one whose adjustments cannot be
// read, gives no path.
std::optional<drawingml::GeometryPath> preset_path(const XmlElement* preset, double aspect) {
  if (preset == nullptr) return std::nullopt;
  const auto name = preset->attr(std::nullopt, "prst");
  if (!name) return std::nullopt;
  const auto adjustments = read_preset_adjustments(*preset);
  if (!adjustments) return std::nullopt;
  return drawingml::build_preset_geometry(*name, *adjustments, aspect);
}

// The preset name is recorded even when a custom path is used, so `shape_type` and `geometry_path`
// can come from different elements. A custom geometry that yields no commands falls back to the
// preset path.
void read_geometry(const XmlElement* properties, model::Shape& shape) {
  const XmlElement* preset = properties ? xml::find_child_by_qname(*properties, "a:prstGeom") : nullptr;
  if (preset != nullptr) {
    if (auto name = preset->attr(std::nullopt, "prst")) shape.shape_type = std::string(*name);
  }
  const XmlElement* custom = properties ? xml::find_child_by_qname(*properties, "a:custGeom") : nullptr;
  if (custom != nullptr) {
    if (auto commands = read_custom_geometry(*custom); commands && !commands->empty()) {
      shape.geometry_path = std::move(commands);
      return;
    }
  }
  // Uses the size stored by read_box, which therefore has to run first; a 200 by 100 box gives an
  // aspect of 2.
  shape.geometry_path = preset_path(preset, shape.size.width / shape.size.height);
}

model::ShapeFill shape_reader_fill_of_type(std::string type) {
  model::ShapeFill fill;
  fill.type = std::move(type);
  return fill;
}

// Sources are tried in order: the fill read from the properties, then a pattern or picture known
// by type alone, then the style's a:fillRef. The first match ends the search, so the style never
// overrides an explicit fill.
std::optional<model::ShapeFill> read_simple_fill(const XmlElement* properties, const XmlElement* style) {
  if (auto fill = read_shape_fill(properties)) {
    // A gradient is read again from the children of its own element, and that result replaces the
    // first one.
    if (fill->type == "gradient") {
      if (const XmlElement* gradient = xml::find_child_by_qname(*properties, "a:gradFill")) {
        return read_gradient_fill(gradient->children);
      }
    }
    return fill;
  }
  if (properties != nullptr && xml::find_child_by_qname(*properties, "a:pattFill")) {
    return shape_reader_fill_of_type("pattern");
  }
  if (properties != nullptr && xml::find_child_by_qname(*properties, "a:blipFill")) {
    return shape_reader_fill_of_type("picture");
  }
  const XmlElement* reference = style ? xml::find_child_by_qname(*style, "a:fillRef") : nullptr;
  if (reference == nullptr) return std::nullopt;
  const auto index = reference->attr(std::nullopt, "idx");
  // Only the exact text "0" means no fill. With another index, or none, the reference's own colour
  // decides, and without a readable colour the fill stays absent.
  if (index && *index == "0") return shape_reader_fill_of_type("none");
  if (auto color = read_drawingml_color(reference->children)) {
    model::ShapeFill fill = shape_reader_fill_of_type("solid");
    fill.color = std::move(color);
    return fill;
  }
  return std::nullopt;
}

// Kept only when it says more than the simple fill can.
std::optional<model::ShapeFillPaint> kept_fill_paint(const XmlElement* properties, const XmlElement* style) {
  auto paint = read_fill_paint(properties, style);
  if (!paint) return std::nullopt;
  // A paint of another kind, such as a solid one, survives only through a focus rectangle or a
  // rotate-with-shape setting; otherwise it is dropped and `fill` alone describes the shape.
  const bool special = paint->kind == "theme" || paint->kind == "pattern" || paint->kind == "picture";
  if (special || paint->focus_rect || paint->rotate_with_shape) return paint;
  return std::nullopt;
}

}  // namespace

model::Shape read_drawingml_shape(const XmlElement& element) {
  const ShapeParts parts = locate_parts(element);
  model::Shape shape;
  read_identity(parts, shape);
  read_box(parts.properties, shape);
  read_geometry(parts.properties, shape);
  shape.fill = read_simple_fill(parts.properties, parts.style);
  shape.fill_paint = kept_fill_paint(parts.properties, parts.style);
  shape.outline = read_shape_outline(parts.properties, parts.style);
  shape.stroke_paint = read_stroke_paint(parts.properties, parts.style);
  shape.effects = read_effects(parts.properties, parts.style);
  // Text comes back as a pair: the settings and the body are moved into separate fields, and
  // either may be absent.
  ShapeText text = read_body_properties(parts.body_properties, parts.text_box_content);
  shape.text_body_properties = std::move(text.properties);
  shape.text_body = std::move(text.body);
  return shape;
}

}  // namespace qo::reader
