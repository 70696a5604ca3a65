#pragma once
// One border line and the set of up to twelve sides held by paragraphs, tables and cells.
#include <optional>
#include <string>

#include "model/color_value.h"

namespace qo::model {

struct BorderSpec {
  std::string style;  // w:val as written; "nil" and "none" mean no line
  std::optional<ColorValue> color;
  std::optional<double> size;   // eighths of a point, unconverted
  std::optional<double> space;  // points, unconverted
  std::optional<bool> shadow;
  std::optional<bool> frame;

  // Floats compare numerically, so a NaN makes a border unequal even to itself.
  bool operator==(const BorderSpec&) const = default;
};

struct Borders {
  std::optional<BorderSpec> top;
  std::optional<BorderSpec> bottom;
  std::optional<BorderSpec> left;
  std::optional<BorderSpec> right;
  std::optional<BorderSpec> inside_h;
  std::optional<BorderSpec> inside_v;
  std::optional<BorderSpec> between;
  std::optional<BorderSpec> bar;
  std::optional<BorderSpec> start;
  std::optional<BorderSpec> end;
  std::optional<BorderSpec> tl2br;
  std::optional<BorderSpec> tr2bl;

  bool operator==(const Borders&) const = default;
};

}  // namespace qo::model
