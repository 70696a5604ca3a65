/*
 * Looks a name up by linear search in a table whose order fixes the returned indexes, so
 * reordering entries renumbers the slots.
 */
#include "common/run_font_slots.h"

#include <array>

namespace qo {

std::size_t run_font_slots_field(std::string_view name) {
  static constexpr std::array<std::string_view, kRunFontSlotCount> kNames = {
      "ascii", "hAnsi", "eastAsia", "cs", "asciiTheme", "hAnsiTheme", "eastAsiaTheme", "csTheme", "hint"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return i;
  }
  return kRunFontSlotCount;
}

}  // namespace qo
