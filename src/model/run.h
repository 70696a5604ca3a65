#pragma once
// A run (w:r): content items sharing one set of run properties, with the tracked changes of those
// properties.
#include <optional>
#include <vector>

#include "model/shared_handle.h"
#include "model/run_content.h"
#include "model/run_property_change.h"
#include "model/text_formatting.h"

namespace qo::model {

struct Run {
  // Shared: the runs of a story mostly state their properties alike.
  SharedOptional<TextFormatting> formatting;
  // Absent differs from empty; boxed, as few runs carry tracked property changes.
  OwnedOptional<std::vector<RunPropertyChange>> property_changes;
  RunContentList content;

  bool operator==(const Run&) const = default;
};

}  // namespace qo::model
