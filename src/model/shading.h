#pragma once
// A shading: a pattern, the colour the pattern is drawn in and the fill colour behind it. Held
// by run, paragraph, table and table-cell formatting; a shading with nothing set is still present.
#include <optional>
#include <string>

#include "model/color_value.h"

namespace qo::model {

struct ShadingProperties {
  std::optional<ColorValue> color;    // pattern colour
  std::optional<ColorValue> fill;     // fill colour behind the pattern
  std::optional<std::string> pattern; // pattern name as the document gives it

  bool operator==(const ShadingProperties&) const = default;
};

}  // namespace qo::model
