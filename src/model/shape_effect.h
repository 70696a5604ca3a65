#pragma once
// One visual effect of a shape or scene node: shadow, glow, reflection, soft edge, blur, or an
// effect kept only by name.
#include <optional>
#include <string>

#include "model/color_value.h"

namespace qo::model {

struct ShapeEffect {
  std::optional<std::string> kind;
  std::optional<ColorValue> color;
  std::optional<double> opacity;
  std::optional<double> blur_radius;  // EMU
  std::optional<double> distance;     // EMU
  std::optional<double> direction;    // degrees
  std::optional<double> size;         // thousandths of a percent
  std::optional<std::string> raw_name;

  bool operator==(const ShapeEffect&) const = default;
};

}  // namespace qo::model
