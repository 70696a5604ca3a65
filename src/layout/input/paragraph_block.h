#pragma once
// One paragraph of the layout input: its identity, runs, attributes and enclosing content
// controls. A plain value: pagination adjusts its spacing in place.
#include <optional>
#include <string>
#include <vector>

#include "layout/input/block_id.h"
#include "layout/input/paragraph_attrs.h"
#include "layout/input/run.h"
#include "layout/input/sdt_group.h"

namespace qo::layout {

struct ParagraphBlock {
  std::optional<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  std::optional<std::string> para_id;
  std::vector<Run> runs;
  std::optional<ParagraphAttrs> attrs;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const ParagraphBlock&) const = default;
};

}  // namespace qo::layout
