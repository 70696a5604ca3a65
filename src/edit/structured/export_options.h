#pragma once
// What a caller asks of a structured export: the revision view, the story categories, whether
// formatting is carried, and the block and byte budgets; and the check of those budgets.
#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

#include "edit/structured/byte_sinks.h"
#include "edit/structured/export_failure.h"
#include "edit/structured/structured_content.h"

namespace qo::structured {

inline constexpr std::uint32_t kDefaultMaxBlocks = 10000;
inline constexpr std::uint32_t kMaxMaxBlocks = 1000000;

// The optional members start empty ({}), so designated initialisers may leave any of them out.
struct ExportOptions {
  RevisionView revision_view = RevisionView::Accepted;
  std::optional<std::vector<StoryCategory>> stories{};  // absent: the body alone
  bool include_formatting = true;
  std::optional<std::uint32_t> max_blocks{};  // absent: 10000
  std::optional<std::uint32_t> max_bytes{};   // absent: 8388608

  friend bool operator==(const ExportOptions&, const ExportOptions&) = default;
};

// The refusal of the first option out of range, checked in the order stories, blocks, bytes; none
// when all are usable.
std::optional<ExportFailure> check_export_options(const ExportOptions& options);

// The options checked and filled in: the categories sorted by value, each once (the body alone
// when absent), and both budgets set; or the refusal of the first option out of range.
std::expected<ExportOptions, ExportFailure> normalize_export_options(ExportOptions options);

// The refusal of a byte budget below 1024 or above 67108864.
std::optional<ExportFailure> check_max_bytes(std::uint32_t max_bytes);

}  // namespace qo::structured
