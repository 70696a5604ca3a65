#pragma once
// Readers of table blocks, always from the buffered content the block union set aside.
#include <cstddef>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/fwd.h"
#include "layout/build_input/table_block_in.h"

namespace qo::build_input {

extern const json::RecordDesc kTableBlockInDesc;

}  // namespace qo::build_input
