#pragma once
// The widths a header's or footer's fields take on each page, looked up by the field run's
// document position while its paragraphs are painted.
#include <cstdint>
#include <map>
#include <vector>

namespace qo::display_builder {

struct FieldWidths {
  std::vector<double> per_page;  // by the page's position in the layout
  double fallback_width = 0;
};

struct FieldWidthTable {
  std::map<std::int64_t, FieldWidths> by_pm_start;
};

}  // namespace qo::display_builder
