#pragma once
// JSON form of the layout envelope: read from JSON text, nested at most 127 containers deep,
// with only white space after it.
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/contract/layout_input.h"

namespace qo::layout {

extern const json::Codec<MeasuredBlock> kMeasuredBlockJson;
extern const json::Codec<Input> kLayoutInputJson;

// An object with "measured" and "options", or an array of one or two values in that order.
json::Result<Input> read_layout_input(std::string_view text);

}  // namespace qo::layout
