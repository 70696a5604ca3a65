#pragma once
// The block union with every alternative complete.
#include "layout/build_input/block_in_fwd.h"
#include "layout/build_input/paragraph_block_in.h"
#include "layout/build_input/table_block_in.h"

namespace qo::build_input {

// Image, text-box, shape and chart blocks are taken as an object or an array and not yet read.
struct ImageBlockIn {};
struct TextBoxBlockIn {};
struct ShapeBlockIn {};
struct ChartBlockIn {};

}  // namespace qo::build_input
