#pragma once
// One tracked change of a paragraph's formatting (w:pPrChange).
#include <optional>
#include <string>

#include "model/paragraph_formatting.h"
#include "model/revision_info.h"

namespace qo::model {

struct ParagraphPropertyChange {
  std::string type;  // "paragraphPropertyChange" from documents; any text from JSON
  TrackedChangeInfo info;
  std::optional<ParagraphFormatting> previous_formatting;
  std::optional<ParagraphFormatting> current_formatting;

  bool operator==(const ParagraphPropertyChange&) const = default;
};

}  // namespace qo::model
