#pragma once
// One DrawingML shape or text box that a run draws, or a shape the document reader builds
// itself (a SmartArt fallback). It nests further shapes through `children` and through its
// drawing scene.
#include <optional>
#include <string>
#include <vector>

#include "model/drawing/geometry_path_command.h"
#include "model/drawing/image_placement.h"
#include "model/drawing/image_size.h"
#include "model/drawing_scene.h"
#include "model/image_appearance.h"
#include "model/shape_effect.h"
#include "model/shape_fill_outline.h"
#include "model/shape_fill_paint.h"
#include "model/shape_stroke_paint.h"
#include "model/shape_text_body.h"
#include "model/shared_handle.h"

namespace qo::model {

// A top-left corner in the drawing's frame, in EMU.
struct ShapeOffset {
  double x = 0.0;
  double y = 0.0;

  bool operator==(const ShapeOffset&) const = default;
};

struct Shape {
  std::string type = "shape";
  std::string shape_type = "rect";  // preset geometry name
  std::optional<bool> text_box;
  std::optional<std::string> id;
  std::optional<std::string> name;
  drawingml::ImageSize size;
  std::optional<ShapeOffset> offset;
  std::optional<drawingml::ImagePosition> position;
  std::optional<drawingml::ImageWrap> wrap;
  std::optional<ShapeFill> fill;
  std::optional<ShapeOutline> outline;
  std::optional<Transform2D> transform;
  std::optional<ShapeTextBody> text_body;
  std::optional<drawingml::GeometryPath> geometry_path;
  std::optional<std::vector<Shape>> children;
  std::optional<std::string> custom_geometry;
  std::optional<Owned<DrawingScene>> scene;
  std::optional<ShapeFillPaint> fill_paint;
  std::optional<ShapeStrokePaint> stroke_paint;
  std::optional<std::vector<ShapeEffect>> effects;
  std::optional<ImagePadding> effect_extent;
  std::optional<ShapeTextBodyProperties> text_body_properties;
  std::optional<std::string> title;
  std::optional<std::string> description;
  std::optional<bool> decorative;
  std::optional<bool> hidden;
  std::optional<double> relative_height;

  bool operator==(const Shape&) const = default;
};

}  // namespace qo::model
