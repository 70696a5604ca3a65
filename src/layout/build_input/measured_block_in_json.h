#pragma once
// Readers of blocks, measures and measured blocks from the build input's value tree.
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/measured_block_in.h"

namespace qo::build_input {

extern const json::Codec<std::vector<BlockIn>> kBlockInListJson;
extern const json::Codec<std::vector<MeasureIn>> kMeasureInListJson;
extern const json::Codec<std::vector<MeasuredBlockIn>> kMeasuredBlockInListJson;

json::Result<BlockIn> read_block_in(const json::Value& value);
json::Result<MeasureIn> read_measure_in(const json::Value& value);
// An array of {block, measure} objects or [block, measure] pairs.
json::Result<std::vector<MeasuredBlockIn>> read_measured_block_in(const json::Value& value);

}  // namespace qo::build_input
