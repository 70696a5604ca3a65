#pragma once
// The envelope of a layout call: the flow of blocks, each with the measure the caller computed
// for it, and the options.
#include <cstdint>
#include <vector>

#include "layout/contract/block_extent.h"
#include "layout/contract/layout_options.h"
#include "layout/input/layout_block.h"

namespace qo::layout {

// The longest envelope text a layout reads, as long as the longest layout result it writes (the
// result repeats the blocks' ids and runs): a longer text is refused before anything is read.
inline constexpr std::uint64_t kMaxInputBytes = 268'435'456;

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
