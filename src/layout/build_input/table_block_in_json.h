#pragma once
// Readers of table blocks, always from the buffered content the block union set aside.
#include <cstddef>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/fwd.h"
#include "layout/build_input/table_block_in.h"

namespace qo::build_input {

extern const json::RecordDesc kTableBlockInDesc;

// Key indexes in declaration order; any other key gives the field count. The floating position
// shares its keys with the layout input's.
std::size_t match_floating_table_position_field(std::string_view key);

}  // namespace qo::build_input
