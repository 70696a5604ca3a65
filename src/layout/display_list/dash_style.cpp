/*
 * Maps dash names to a smaller set of styles by searching a constant table for an exact match.
 */
#include "layout/display_list/dash_style.h"

#include <array>
#include <utility>

namespace qo::display {

std::optional<ShapeDash> shape_dash_style(std::string_view name) {
  // The size is spelled out, so it must grow with each added name: too small a number does not
  // compile, and too large a one fills the rest with empty names that mean Solid. The names are
  // distinct, so their order does not affect the result.
  static constexpr std::array<std::pair<std::string_view, ShapeDash>, 20> names{{
      {"solid", ShapeDash::Solid},
      {"", ShapeDash::Solid},
      {"dot", ShapeDash::Dot},
      {"dotted", ShapeDash::Dot},
      {"sysDot", ShapeDash::Dot},
      {"dash", ShapeDash::Dash},
      {"dashed", ShapeDash::Dash},
      {"sysDash", ShapeDash::Dash},
      {"dashSmallGap", ShapeDash::Dash},
      {"lgDash", ShapeDash::LongDash},
      {"dashLong", ShapeDash::LongDash},
      {"dashLongHeavy", ShapeDash::LongDash},
      {"dashDot", ShapeDash::DashDot},
      {"lgDashDot", ShapeDash::DashDot},
      {"sysDashDot", ShapeDash::DashDot},
      {"dashDotHeavy", ShapeDash::DashDot},
      {"dashDotDot", ShapeDash::DashDotDot},
      {"lgDashDotDot", ShapeDash::DashDotDot},
      {"sysDashDotDot", ShapeDash::DashDotDot},
      {"dashDotDotHeavy", ShapeDash::DashDotDot},
  }};
  for (const auto& [known, style] : names)
    if (name == known) return style;
  return std::nullopt;
}

}  // namespace qo::display
