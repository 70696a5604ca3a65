#pragma once
// The envelope of a layout call: the flow of blocks, each with the measure the caller computed
// for it, and the options.
#include <vector>

#include "layout/contract/block_extent.h"
#include "layout/contract/layout_options.h"
#include "layout/input/layout_block.h"

namespace qo::layout {

// The reader never compares the block's kind with the measure's; pagination refuses a mismatch.
struct MeasuredBlock {
  LayoutBlock block;
  BlockExtent measure;

  bool operator==(const MeasuredBlock&) const = default;
};

struct Input {
  std::vector<MeasuredBlock> measured;  // in flow order
  LayoutOptions options;                // every option absent when not given

  bool operator==(const Input&) const = default;
};

}  // namespace qo::layout
