#pragma once
// The blocks and measures that notes and header and footer variants carry, as the display-list
// builder reads them.
#include "common/json/value.h"

namespace qo::build_input {

// One content block and its measure, held as the JSON values they arrived as.
using BlockIn = json::Value;
using MeasureIn = json::Value;

struct MeasuredBlockIn {
  BlockIn block;
  MeasureIn measure;
};

}  // namespace qo::build_input
