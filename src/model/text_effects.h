#pragma once
// The 2010 text effects of a run: glow, shadow, reflection, fill and outline. Distances and
// radii are pixels at 96 per inch, directions degrees, opacities fractions; colours are text.
#include <optional>
#include <string>

#include "model/text_outline_fill.h"

namespace qo::model {

struct TextGlow {
  std::optional<std::string> color;
  std::optional<double> radius;

  bool operator==(const TextGlow&) const = default;
};

struct TextShadow {
  std::optional<std::string> color;
  std::optional<double> blur_radius;
  std::optional<double> distance;
  std::optional<double> direction;

  bool operator==(const TextShadow&) const = default;
};

struct TextReflection {
  std::optional<double> blur_radius;
  std::optional<double> start_opacity;
  std::optional<double> end_opacity;
  std::optional<double> distance;
  std::optional<double> direction;

  bool operator==(const TextReflection&) const = default;
};

struct TextModernEffects {
  std::optional<TextGlow> glow;
  std::optional<TextShadow> shadow;
  std::optional<TextReflection> reflection;
  std::optional<TextFill> text_fill;
  std::optional<TextOutline> text_outline;

  bool operator==(const TextModernEffects&) const = default;
};

}  // namespace qo::model
