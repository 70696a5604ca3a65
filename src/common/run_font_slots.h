#pragma once
// Index of the nine run font slots by member name, shared by the document model's font record
// and the layout input's run fonts so both agree on the slot order.
#include <cstddef>
#include <string_view>

namespace qo {

inline constexpr std::size_t kRunFontSlotCount = 9;  // also the index returned for other names

// "ascii" 0, "hAnsi" 1, "eastAsia" 2, "cs" 3, "asciiTheme" 4, "hAnsiTheme" 5,
// "eastAsiaTheme" 6, "csTheme" 7, "hint" 8, anything else 9; whole name, case-sensitive.
std::size_t run_font_slots_field(std::string_view name);

}  // namespace qo
