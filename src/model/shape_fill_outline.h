#pragma once
// How a picture or a shape is drawn in the simple form: rotation and flips, a plain fill, an
// outline with arrowheads, and the gradients both may use.
#include <optional>
#include <string>
#include <vector>

#include "model/color_value.h"

namespace qo::model {

struct Transform2D {
  std::optional<double> rotation;  // clockwise degrees
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;

  bool operator==(const Transform2D&) const = default;
};

struct GradientStop {
  double position = 0.0;  // thousandths of a percent, 100000 being the far end
  ColorValue color;

  bool operator==(const GradientStop&) const = default;
};

struct GradientFill {
  std::string type;  // "linear", "radial", "rectangular" or "path"
  std::optional<double> angle;  // degrees, for a linear gradient
  std::vector<GradientStop> stops;

  bool operator==(const GradientFill&) const = default;
};

struct ShapeFill {
  std::string type;  // "none", "solid" or "gradient"
  std::optional<ColorValue> color;
  std::optional<GradientFill> gradient;

  bool operator==(const ShapeFill&) const = default;
};

// An arrowhead of an outline. Its width and length are always written, as null when absent.
struct LineEnd {
  std::string type;  // "none", "triangle", "stealth", "diamond", "oval" or "arrow"
  std::optional<std::string> width;
  std::optional<std::string> length;

  bool operator==(const LineEnd&) const = default;
};

struct ShapeOutline {
  std::optional<double> width;  // EMU
  std::optional<ColorValue> color;
  std::optional<GradientFill> gradient;
  std::optional<std::string> style;  // preset dash name
  std::optional<std::string> cap;
  std::optional<std::string> join;
  std::optional<LineEnd> head_end;
  std::optional<LineEnd> tail_end;

  bool operator==(const ShapeOutline&) const = default;
};

}  // namespace qo::model
