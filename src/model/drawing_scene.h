#pragma once
// How one drawing is made up: its alternative text and, for a group or canvas, the tree of its
// members with their placement. A scene node may own a full Shape, and a Shape owns its scene,
// so the two nest without limit; both hold the other through an owning, deep-copying box.
#include <optional>
#include <string>
#include <vector>

#include "model/shape_effect.h"
#include "model/shape_fill_paint.h"
#include "model/shared_handle.h"

namespace qo::model {

struct Shape;

// Placement of a node in the coordinate space of the scene's top node, lengths in EMU.
struct SceneTransform {
  std::optional<double> offset_x;
  std::optional<double> offset_y;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> child_offset_x;
  std::optional<double> child_offset_y;
  std::optional<double> child_width;
  std::optional<double> child_height;
  std::optional<double> rotation;  // clockwise degrees
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;

  bool operator==(const SceneTransform&) const = default;
};

struct DrawingSceneNode {
  std::optional<std::string> kind;  // "shape", "picture", "group", "canvas", "chart", ...
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<Owned<Shape>> shape;
  std::optional<std::vector<DrawingSceneNode>> children;
  std::optional<SceneTransform> transform;
  std::optional<ShapeFillPaint> fill;
  std::optional<std::vector<ShapeEffect>> effects;
  std::optional<std::string> relationship_id;

  bool operator==(const DrawingSceneNode&) const = default;
};

struct DrawingScene {
  std::optional<double> version;
  std::optional<DrawingSceneNode> root;
  std::optional<std::string> title;
  std::optional<std::string> description;
  std::optional<bool> decorative;
  std::optional<bool> hidden;

  bool operator==(const DrawingScene&) const = default;
};

}  // namespace qo::model
