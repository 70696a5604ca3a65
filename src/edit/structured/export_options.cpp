#include "edit/structured/export_options.h"

#include <algorithm>
#include <string>

namespace qo::structured {

std::optional<ExportFailure> check_max_bytes(std::uint32_t max_bytes) {
  if (max_bytes < kLeastMaxBytes) {
    return ExportFailure{ExportFailureCode::InvalidOptions, std::nullopt,
                         "maxBytes must be at least " + std::to_string(kLeastMaxBytes)};
  }
  if (max_bytes > kMostMaxBytes) {
    return ExportFailure{ExportFailureCode::LimitExceeded, std::nullopt,
                         "maxBytes may be at most " + std::to_string(kMostMaxBytes)};
  }
  return std::nullopt;
}

std::optional<ExportFailure> check_export_options(const ExportOptions& options) {
  if (options.stories && options.stories->empty()) {
    return ExportFailure{ExportFailureCode::InvalidOptions, std::nullopt, "stories must name at least one category"};
  }
  const std::uint32_t max_blocks = options.max_blocks.value_or(kDefaultMaxBlocks);
  if (max_blocks == 0) {
    return ExportFailure{ExportFailureCode::InvalidOptions, std::nullopt, "maxBlocks must be at least 1"};
  }
  if (max_blocks > kMaxMaxBlocks) {
    return ExportFailure{ExportFailureCode::LimitExceeded, std::nullopt,
                         "maxBlocks may be at most " + std::to_string(kMaxMaxBlocks)};
  }
  return check_max_bytes(options.max_bytes.value_or(kDefaultMaxBytes));
}

std::expected<ExportOptions, ExportFailure> normalize_export_options(ExportOptions options) {
  if (auto refusal = check_export_options(options)) return std::unexpected(std::move(*refusal));
  auto stories = options.stories.value_or(std::vector<StoryCategory>{StoryCategory::Body});
  std::ranges::sort(stories);
  stories.erase(std::unique(stories.begin(), stories.end()), stories.end());
  options.stories = std::move(stories);
  options.max_blocks = options.max_blocks.value_or(kDefaultMaxBlocks);
  options.max_bytes = options.max_bytes.value_or(kDefaultMaxBytes);
  return options;
}

}  // namespace qo::structured
