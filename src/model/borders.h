#pragma once
// One border line and the set of up to twelve sides held by paragraphs, tables and cells.
#include <optional>
#include <string>

#include "model/shared_handle.h"

namespace qo::model {

// A border's colour: what a border element can set of the colour record (the value, or the
// automatic colour, and the theme colour with its tint and shade), without the DrawingML
// modifiers, which no border holds. Its JSON form is that of the colour record.
struct BorderColor {
  std::optional<std::string> rgb;          // six hexadecimal digits, no leading "#"
  std::optional<std::string> theme_color;  // theme colour name as the document gives it
  std::optional<std::string> theme_tint;   // one byte as hexadecimal text ("00" to "FF")
  std::optional<std::string> theme_shade;  // same form as the tint
  std::optional<bool> auto_color;          // true for the automatic colour

  bool operator==(const BorderColor&) const = default;
};

struct BorderSpec {
  std::string style;  // w:val as written; "nil" and "none" mean no line
  std::optional<BorderColor> color;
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
