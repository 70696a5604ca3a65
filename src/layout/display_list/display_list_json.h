#pragma once
// A whole display list read from and written as JSON text.
#include <string>
#include <string_view>

#include "common/json/error.h"
#include "layout/display_list/display_list.h"

namespace qo::display {

// Errors carry the reader's position.
json::Result<DisplayList> read_display_list(std::string_view text);
// Compact JSON, keys in declaration order; cannot fail.
std::string write_display_list(const DisplayList& display_list);

}  // namespace qo::display
