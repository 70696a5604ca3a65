#pragma once
// Readers of blocks and measured blocks. A block is a union tagged by "kind" (anywhere in an
// object or first in an array; from buffered content also a variant position 0 to 5, larger
// positions unsupported); its body is read from the entries the union set aside, in place.
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/measured_block_in.h"

namespace qo::build_input {

extern const json::Codec<BlockIn> kBlockInJson;
extern const json::Codec<std::vector<BlockIn>> kBlockInListJson;
extern const json::Codec<MeasuredBlockIn> kMeasuredBlockInJson;
extern const json::Codec<std::vector<MeasuredBlockIn>> kMeasuredBlockInListJson;

json::Result<BlockIn> read_block_in(const json::Value& value);
// An array of {block, measure} objects or [block, measure] pairs.
json::Result<std::vector<MeasuredBlockIn>> read_measured_block_in(const json::Value& value);

}  // namespace qo::build_input
