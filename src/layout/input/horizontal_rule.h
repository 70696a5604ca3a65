#pragma once
// A horizontal rule that belongs to a layout-input paragraph.
#include <optional>
#include <string>

namespace qo::layout {

struct HorizontalRule {
  std::optional<double> width;          // a length, or
  std::optional<double> width_percent;  // a percentage of the available width
  double height = 0;                    // thickness
  std::string alignment;
  bool no_shade = false;
  std::string color;
  double pm_start = 0;
  double pm_end = 0;

  bool operator==(const HorizontalRule&) const = default;
};

}  // namespace qo::layout
