#pragma once
// The drawing contract: pages with their size, boxes, section facts, primitives, background,
// page borders and regions, in layout order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/display_list/display_number.h"
#include "layout/display_list/page_border.h"
#include "layout/display_list/primitive.h"
#include "layout/display_list/regions.h"

namespace qo::display {

struct DisplayBounds {
  DisplayNumber x;
  DisplayNumber y;
  DisplayNumber width;
  DisplayNumber height;

  bool operator==(const DisplayBounds&) const = default;
};

struct DisplayPage {
  std::uint64_t page_index = 0;
  DisplayNumber width;
  DisplayNumber height;
  std::optional<DisplayBounds> content_bounds;
  std::vector<DisplayBounds> column_bounds;
  std::optional<std::string> section_id;
  std::optional<std::uint64_t> section_index;
  std::optional<std::uint64_t> section_page_index;
  std::optional<std::uint64_t> section_page_number;
  std::optional<std::string> page_label;
  std::vector<Primitive> primitives;  // a later one paints over an earlier one
  std::optional<std::string> background;
  std::vector<PageBorderPrimitive> page_borders;
  std::optional<HfRegion> header;
  std::optional<HfRegion> footer;
  std::vector<NoteRegion> note_areas;

  bool operator==(const DisplayPage&) const = default;
};

struct DisplayList {
  std::optional<std::uint32_t> contract_version;  // carried, never checked
  std::vector<DisplayPage> pages;

  bool operator==(const DisplayList&) const = default;
};

}  // namespace qo::display
