#pragma once
// The font and language of a layout-input run per class of characters, carried as the caller
// wrote them.
#include <optional>
#include <string>

namespace qo::layout {

// Slot order is that of run_font_slots_field (common/run_font_slots.h).
struct RunFontSlots {
  std::optional<std::string> ascii;
  std::optional<std::string> h_ansi;
  std::optional<std::string> east_asia;
  std::optional<std::string> cs;
  std::optional<std::string> ascii_theme;
  std::optional<std::string> h_ansi_theme;
  std::optional<std::string> east_asia_theme;
  std::optional<std::string> cs_theme;
  std::optional<std::string> hint;

  bool operator==(const RunFontSlots&) const = default;
};

struct RunLanguageSlots {
  std::optional<std::string> latin;
  std::optional<std::string> east_asia;
  std::optional<std::string> bidi;

  bool operator==(const RunLanguageSlots&) const = default;
};

}  // namespace qo::layout
