#pragma once
// The nine font slots of a run (the run-fonts element) and the run's three language tags.
// Absent and empty text are different states.
#include <optional>
#include <string>

namespace qo::model {

struct FontFamily {
  std::optional<std::string> ascii;
  std::optional<std::string> h_ansi;
  std::optional<std::string> east_asia;
  std::optional<std::string> cs;
  std::optional<std::string> ascii_theme;
  std::optional<std::string> h_ansi_theme;
  std::optional<std::string> east_asia_theme;
  std::optional<std::string> cs_theme;
  std::optional<std::string> hint;

  bool operator==(const FontFamily&) const = default;
};

struct RunLanguage {
  std::optional<std::string> latin;
  std::optional<std::string> east_asia;
  std::optional<std::string> bidi;

  bool operator==(const RunLanguage&) const = default;
};

}  // namespace qo::model
