#pragma once
// A run's underline: the style exactly as the document states it, and an optional colour.
#include <optional>
#include <string>

#include "model/color_value.h"

namespace qo::model {

struct UnderlineValue {
  std::string style;  // required; any text, the empty text included
  std::optional<ColorValue> color;

  bool operator==(const UnderlineValue&) const = default;
};

}  // namespace qo::model
