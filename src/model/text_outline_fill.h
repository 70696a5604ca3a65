#pragma once
// How the glyphs of a run are outlined and filled (the 2010 text effects). Colours here are
// plain six-digit hexadecimal text, not ColorValue.
#include <optional>
#include <string>
#include <vector>

namespace qo::model {

struct TextGradientStop {
  std::optional<double> position;   // fraction along the gradient, 0 to 1
  std::optional<std::string> color;

  bool operator==(const TextGradientStop&) const = default;
};

struct TextFill {
  std::optional<std::string> kind;   // "solid", "gradient", "none" or any other text
  std::optional<std::string> color;
  std::optional<double> angle;       // degrees
  std::optional<std::vector<TextGradientStop>> stops;  // present-but-empty differs from absent

  bool operator==(const TextFill&) const = default;
};

struct TextOutline {
  std::optional<std::string> color;
  std::optional<double> width;       // pixels at 96 per inch
  std::optional<std::string> dash;   // preset dash name as the document gives it
  std::optional<bool> no_fill;

  bool operator==(const TextOutline&) const = default;
};

}  // namespace qo::model
