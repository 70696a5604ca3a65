#pragma once
// JSON form of a block id.
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/input/block_id.h"

namespace qo::layout {

extern const json::Codec<BlockId> kBlockIdJson;

// A number of any kind, else a string, else "data did not match any variant of untagged enum
// BlockId".
json::Result<BlockId> read_block_id(const json::Content& content);

}  // namespace qo::layout
