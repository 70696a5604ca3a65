#pragma once
// One tracked change of a run's formatting: who and when, the formatting before the change and
// the formatting the change produced.
#include <cstdint>
#include <optional>

#include "model/revision_info.h"
#include "model/text_formatting.h"

namespace qo::model {

// The record's kind tag; it has a single value and carries no data.
enum class RunPropertyChangeType : std::uint8_t { RunPropertyChange };

struct RunPropertyChange {
  RunPropertyChangeType type = RunPropertyChangeType::RunPropertyChange;
  PropertyChangeInfo info;
  std::optional<TextFormatting> previous_formatting;
  std::optional<TextFormatting> current_formatting;

  bool operator==(const RunPropertyChange&) const = default;
};

}  // namespace qo::model
