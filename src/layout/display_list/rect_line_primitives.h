#pragma once
// Plain geometry: a filled rectangle and a stroked line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/display_list/border_line_style.h"
#include "layout/display_list/display_number.h"
#include "layout/display_list/primitive_metadata.h"

namespace qo::display {

// An axis-aligned rectangle filled with one colour, without outline.
struct RectPrimitive {
  DisplayNumber x;
  DisplayNumber y;
  DisplayNumber w;
  DisplayNumber h;
  std::string fill;
  Metadata metadata;

  bool operator==(const RectPrimitive&) const = default;
};

enum class LineRole : std::uint8_t { Border, TableBorder, TableCut, Separator };
enum class BorderOwner : std::uint8_t { Cell, Fragment, Paragraph, TextBox };

// A straight stroked segment.
struct LinePrimitive {
  DisplayNumber x1;
  DisplayNumber y1;
  DisplayNumber x2;
  DisplayNumber y2;
  DisplayNumber stroke_width;
  std::string color;
  std::optional<std::vector<DisplayNumber>> dash;  // drawn and skipped lengths, alternately
  std::optional<LineRole> role;
  std::optional<BorderLineStyle> border_style;
  std::optional<std::string> secondary_color;
  std::optional<DisplayNumber> opacity;  // also written for a metadata opacity
  std::optional<BorderOwner> border_owner;
  Metadata metadata;

  bool operator==(const LinePrimitive&) const = default;
};

}  // namespace qo::display
