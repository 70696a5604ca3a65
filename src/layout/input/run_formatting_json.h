#pragma once
// JSON form of run formatting. It has no object of its own: its keys are read from and written
// into the run object that holds it.
#include <cstddef>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/input/run_formatting.h"

namespace qo::layout {

// Flatten this codec into a run's record; alone it reads and writes an object of the 43 keys.
extern const json::Codec<RunFormatting> kRunFormattingJson;

// The formatting among the members of `entries` (an object); other keys are left alone.
json::Result<RunFormatting> read_run_formatting(const json::Content& entries);

// "bold" 0 … "bidiLevel" 42, any other key 43.
std::size_t match_run_formatting_field(std::string_view key);

}  // namespace qo::layout
