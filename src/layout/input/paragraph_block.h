#pragma once
// One paragraph of the layout input: its identity, runs, attributes and enclosing content
// controls. A plain value: pagination adjusts its spacing in place. Every block of a layout
// input is of the size of the largest kind, so the kinds keep what most blocks lack in
// OwnedBoxes.
#include <optional>
#include <string>
#include <vector>

#include "common/owned_box.h"
#include "layout/input/block_id.h"
#include "layout/input/paragraph_attrs.h"
#include "layout/input/run.h"
#include "layout/input/sdt_group.h"

namespace qo::layout {

struct ParagraphBlock {
  OwnedBox<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  OwnedBox<std::string> para_id;
  std::vector<Run> runs;
  OwnedBox<ParagraphAttrs> attrs;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const ParagraphBlock&) const = default;
};

}  // namespace qo::layout
