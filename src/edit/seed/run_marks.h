#pragma once
// A run's formatting as marks, and marks as the text attributes the editing document stores.
#include <span>
#include <vector>

#include "common/json/value.h"
#include "edit/seed/seed_mark.h"

namespace qo::seed {

// The formatting marks of a run formatting object, in their fixed order; empty for anything but
// an object.
std::vector<SeedMark> seed_run_formatting(const json::Value* formatting);
// The attribute map of a story item carrying `marks`; a later mark of one key wins.
json::Object seed_text_attributes(std::span<const SeedMark> marks);

}  // namespace qo::seed
