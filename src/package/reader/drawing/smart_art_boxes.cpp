/*
 * Builds the model shapes for a diagram: text boxes, a row of such boxes, and the group around
 * them. Each box wraps its text in a run and that run in a centred paragraph, both made as JSON
 * objects. The functions keep no state; strings, shapes and scenes passed by value are moved into
 * the result.
 */
#include "package/reader/drawing/smart_art_boxes.h"

#include <utility>

namespace qo::reader {
namespace {

// Sets the theme name alone and leaves the other fields of the colour at their defaults.
model::ColorValue theme_color(std::string name) {
  model::ColorValue color;
  color.theme_color = std::move(name);
  return color;
}

}  // namespace

json::Value smart_art_run_value(std::string text, std::optional<json::Object> formatting) {
  json::Object text_item{{"type", "text"}, {"text", std::move(text)}};
  json::Object run{{"type", "run"}, {"content", json::Array{json::Value(std::move(text_item))}}};
  // The "formatting" key is left out when none is given, so a plain run differs from one with an
  // empty formatting object.
  if (formatting) run.emplace("formatting", std::move(*formatting));
  return run;
}

json::Value smart_art_paragraph(std::string_view alignment, json::Array runs) {
  return json::Object{{"type", "paragraph"},
                      {"formatting", json::Object{{"alignment", alignment}}},
                      {"content", std::move(runs)}};
}

model::Shape build_smart_art_text_shape(std::string text, std::string preset, double x, double y,
                                        double width, double height) {
  model::Shape shape;
  shape.shape_type = std::move(preset);
  shape.offset = model::ShapeOffset{x, y};
  shape.size = {width, height};
  // Fill and outline refer to theme colours by name, so no fixed colour value is stored in the
  // box.
  shape.fill = model::ShapeFill{"solid", theme_color("accent1"), std::nullopt};
  shape.outline = model::ShapeOutline{};
  shape.outline->width = 9525.0;
  shape.outline->color = theme_color("dk1");
  model::ShapeTextBody body;
  body.content.push_back(smart_art_paragraph(
      "center", json::Array{smart_art_run_value(std::move(text), std::nullopt)}));
  shape.text_body = std::move(body);
  return shape;
}

std::vector<model::Shape> build_smart_art_row(std::span<const SmartArtPoint> points,
                                              std::size_t start, bool chevron, double gap,
                                              double width, double y, double height) {
  std::vector<model::Shape> boxes;
  boxes.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // With gap 40, width 280 and start 0 the boxes begin at x 40, 360 and 680. A start of 1 shifts
    // the row by one slot of 320, so the first box begins at 360.
    const double x = (gap + width) * static_cast<double>(start + i) + gap;
    boxes.push_back(build_smart_art_text_shape(points[i].text, chevron ? "chevron" : "roundRect",
                                               x, y, width, height));
  }
  return boxes;
}

model::Shape build_smart_art_group(double width, double height, std::vector<model::Shape> shapes,
                                   std::optional<model::DrawingScene> scene) {
  model::Shape group;
  group.size = {width, height};
  // "none" and the zero outline width are set explicitly, so the group adds no fill or border
  // behind its children.
  group.fill = model::ShapeFill{"none", std::nullopt, std::nullopt};
  group.outline = model::ShapeOutline{};
  group.outline->width = 0.0;
  group.children = std::move(shapes);
  // The scene is stored beside the children, not in place of them; a group without a scene, such
  // as the fallback's, leaves the field unset.
  if (scene) group.scene = model::Owned(std::move(*scene));
  return group;
}

}  // namespace qo::reader
