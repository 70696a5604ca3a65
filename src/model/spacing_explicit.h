#pragma once
// Which of a paragraph's space-before and space-after values its own w:spacing states.
#include <optional>

namespace qo::model {

struct SpacingExplicit {
  std::optional<bool> before;
  std::optional<bool> after;

  bool operator==(const SpacingExplicit&) const = default;
};

}  // namespace qo::model
