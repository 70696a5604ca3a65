#pragma once
// Lines along the edges of a rectangle of the page, painted behind or in front of everything
// else on the page. Not a primitive: no tag and no metadata.
#include <cstdint>
#include <optional>
#include <string>

#include "layout/display_list/display_number.h"

namespace qo::display {

struct PageBorderSide {
  DisplayNumber width;
  std::string color;
  std::string style;  // free text; the painter knows eight names

  bool operator==(const PageBorderSide&) const = default;
};

enum class PageBorderZOrder : std::uint8_t { Front, Back };

struct PageBorderPrimitive {
  DisplayNumber x;
  DisplayNumber y;
  DisplayNumber w;
  DisplayNumber h;
  std::optional<PageBorderZOrder> z_order;  // none paints in front
  std::optional<PageBorderSide> top;
  std::optional<PageBorderSide> right;
  std::optional<PageBorderSide> bottom;
  std::optional<PageBorderSide> left;

  bool operator==(const PageBorderPrimitive&) const = default;
};

}  // namespace qo::display
