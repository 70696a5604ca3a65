#pragma once
// JSON form of a shape (type, shapeType and size required; an array form of all 27 fields) and
// of its drawing scene, which may nest further shapes. Read from buffered content, because the
// run content that holds a shape is read from there.
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "model/shape.h"

namespace qo::model {

extern const json::Codec<Shape> kShapeJson;
extern const json::Codec<ShapeOffset> kShapeOffsetJson;
extern const json::Codec<DrawingScene> kDrawingSceneJson;
extern const json::Codec<DrawingSceneNode> kDrawingSceneNodeJson;
extern const json::Codec<SceneTransform> kSceneTransformJson;

json::Result<Shape> read_shape_from_content(const json::Content& content);
json::Value shape_to_value(const Shape& shape);
// Appends the compact text of the shape.
void write_shape_json(const Shape& shape, std::string& out);

}  // namespace qo::model
