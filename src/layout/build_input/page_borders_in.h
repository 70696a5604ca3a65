#pragma once
// Page borders of the render options, with the attribute words of the document kept as text.
#include <optional>
#include <string>

#include "common/json/value.h"

namespace qo::build_input {

struct PageBorderSpecIn {
  std::optional<std::string> style;
  std::optional<json::Value> color;  // a colour text, or an object with `auto` and `rgb`
  std::optional<double> size;        // eighths of a point
  std::optional<double> space;       // points
};

struct PageBordersIn {
  std::optional<PageBorderSpecIn> top;
  std::optional<PageBorderSpecIn> right;
  std::optional<PageBorderSpecIn> bottom;
  std::optional<PageBorderSpecIn> left;
  std::optional<std::string> display;      // which pages show the borders
  std::optional<std::string> offset_from;  // where the sides' space is measured from
  std::optional<std::string> z_order;      // in front of or behind the content
};

}  // namespace qo::build_input
