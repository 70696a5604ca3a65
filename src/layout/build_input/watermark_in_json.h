#pragma once
// Reader of the page watermark, tagged by "kind": "text" or "picture", nothing else.
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/watermark_in.h"

namespace qo::build_input {

extern const json::Codec<WatermarkIn> kWatermarkInJson;

json::Result<WatermarkIn> read_watermark_in(const json::Value& value);

}  // namespace qo::build_input
