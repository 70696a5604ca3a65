#pragma once
// Section, page and column breaks of the layout flow.
#include <optional>
#include <string>
#include <vector>

#include "common/owned_box.h"
#include "layout/input/block_id.h"
#include "layout/input/page_geometry.h"
#include "layout/input/sdt_group.h"

namespace qo::layout {

// May carry the page geometry of the section it starts.
struct SectionBreakBlock {
  OwnedBox<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  std::optional<SectionBreakType> type;
  OwnedBox<Size> page_size;
  OwnedBox<std::string> orientation;  // free text
  OwnedBox<PageMargins> margins;
  OwnedBox<ColumnLayout> columns;

  bool operator==(const SectionBreakBlock&) const = default;
};

struct PageBreakBlock {
  std::optional<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const PageBreakBlock&) const = default;
};

struct ColumnBreakBlock {
  std::optional<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const ColumnBreakBlock&) const = default;
};

}  // namespace qo::layout
