#pragma once
// What a caller asks of a structured export: the revision view, the story categories, whether
// formatting is carried, and the block and byte budgets.
#include <cstdint>
#include <optional>
#include <vector>

#include "edit/structured/structured_content.h"

namespace qo::structured {

struct ExportOptions {
  RevisionView revision_view = RevisionView::Accepted;
  std::optional<std::vector<StoryCategory>> stories;  // absent: the body alone
  bool include_formatting = true;
  std::optional<std::uint32_t> max_blocks;  // absent: 10000
  std::optional<std::uint32_t> max_bytes;   // absent: 8388608

  friend bool operator==(const ExportOptions&, const ExportOptions&) = default;
};

}  // namespace qo::structured
