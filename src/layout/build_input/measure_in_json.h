#pragma once
// Readers of block measures: the measure union (tag "kind" anywhere in an object or first in an
// array; from buffered content also a variant position 0 to 5, larger positions unsupported),
// paragraph extents with their lines, and table, text-box, image and box extents.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/measure_in.h"

namespace qo::build_input {

extern const json::Codec<MeasureIn> kMeasureInJson;
extern const json::Codec<std::vector<MeasureIn>> kMeasureInListJson;
extern const json::Codec<std::vector<ParagraphExtentIn>> kParagraphExtentInListJson;

json::Result<MeasureIn> read_measure_in(const json::Value& value);
json::Result<std::vector<ParagraphExtentIn>> read_paragraph_extent_in(const json::Value& value);

}  // namespace qo::build_input
