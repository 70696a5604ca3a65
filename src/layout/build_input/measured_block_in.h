#pragma once
// One block paired with its measure, as the body, the notes and the header and footer variants
// carry them. Nothing checks that the two kinds agree.
#include "layout/build_input/block_in.h"
#include "layout/build_input/measure_in.h"

namespace qo::build_input {

struct MeasuredBlockIn {
  BlockIn block;
  MeasureIn measure;
};

}  // namespace qo::build_input
