#pragma once
// One border line and the set of up to twelve sides held by paragraphs, tables and cells.
#include <optional>
#include <string>

#include "model/color_value.h"
#include "model/shared_handle.h"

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

// Each side is boxed: a side is large and most sets hold a few of the twelve.
struct Borders {
  OwnedOptional<BorderSpec> top;
  OwnedOptional<BorderSpec> bottom;
  OwnedOptional<BorderSpec> left;
  OwnedOptional<BorderSpec> right;
  OwnedOptional<BorderSpec> inside_h;
  OwnedOptional<BorderSpec> inside_v;
  OwnedOptional<BorderSpec> between;
  OwnedOptional<BorderSpec> bar;
  OwnedOptional<BorderSpec> start;
  OwnedOptional<BorderSpec> end;
  OwnedOptional<BorderSpec> tl2br;
  OwnedOptional<BorderSpec> tr2bl;

  bool operator==(const Borders&) const = default;
};

}  // namespace qo::model
