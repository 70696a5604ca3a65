#pragma once
// A vector outline in page coordinates with an optional fill, stroke, rotation and mirroring.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/owned_box.h"
#include "layout/display_list/display_number.h"
#include "layout/display_list/primitive_metadata.h"

namespace qo::display {

namespace shape_path {

struct Move {
  DisplayNumber x;
  DisplayNumber y;
  bool operator==(const Move&) const = default;
};
struct Line {
  DisplayNumber x;
  DisplayNumber y;
  bool operator==(const Line&) const = default;
};
struct Quad {
  DisplayNumber cpx;
  DisplayNumber cpy;
  DisplayNumber x;
  DisplayNumber y;
  bool operator==(const Quad&) const = default;
};
struct Cubic {
  DisplayNumber cp1x;
  DisplayNumber cp1y;
  DisplayNumber cp2x;
  DisplayNumber cp2y;
  DisplayNumber x;
  DisplayNumber y;
  bool operator==(const Cubic&) const = default;
};
struct Close {
  bool operator==(const Close&) const = default;
};

}  // namespace shape_path

// In the order of the commands' positions: move 0 … close 4.
using ShapePathCommand =
    std::variant<shape_path::Move, shape_path::Line, shape_path::Quad, shape_path::Cubic, shape_path::Close>;

struct ShapeStrokePrimitive {
  std::string color;
  DisplayNumber width;
  std::optional<std::string> dash;  // a dash style's name; none is solid

  bool operator==(const ShapeStrokePrimitive&) const = default;
};

// Mirroring and then rotation about the centre of the shape's box.
struct ShapeTransformPrimitive {
  std::optional<DisplayNumber> rotation;  // degrees, clockwise
  bool flip_h = false;
  bool flip_v = false;

  bool operator==(const ShapeTransformPrimitive&) const = default;
};

struct ShapePrimitive {
  DisplayNumber x;
  DisplayNumber y;
  DisplayNumber w;
  DisplayNumber h;
  std::vector<ShapePathCommand> geometry_path;
  std::optional<std::string> fill;
  OwnedBox<ShapeStrokePrimitive> stroke;
  OwnedBox<ShapeTransformPrimitive> transform;
  bool decorative = false;  // also written for a metadata flag
  Metadata metadata;

  bool operator==(const ShapePrimitive&) const = default;
};

}  // namespace qo::display
