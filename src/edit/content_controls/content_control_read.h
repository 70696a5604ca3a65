#pragma once
// What a caller asks of a content-control read (story categories, control and byte budgets),
// the check of those options, and the read's result made from a collection: the controls of the
// chosen categories that match the query, with the diagnostics that concern them, refused whole
// when it holds more controls or bytes than the budgets allow.
#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

#include "edit/content_controls/story_control_collection.h"
#include "edit/structured/control_read.h"
#include "edit/structured/export_failure.h"
#include "edit/structured/export_options.h"

namespace qo::controls {

inline constexpr std::uint32_t kDefaultMaxControls = 10000;
inline constexpr std::uint32_t kMostMaxControls = 1000000;
// Diagnostics of one code listed at most; the rest are counted in one note.
inline constexpr std::uint64_t kMaxDiagnosticsPerCode = 100;

struct ControlReadOptions {
  std::optional<std::vector<structured::StoryCategory>> stories;  // absent: all six
  std::optional<std::uint32_t> max_controls;                      // absent: 10000
  std::optional<std::uint32_t> max_bytes;                         // absent: 8388608
  friend bool operator==(const ControlReadOptions&, const ControlReadOptions&) = default;
};

struct ValidatedControlReadOptions {
  std::vector<structured::StoryCategory> stories;  // ascending, each once
  std::uint32_t max_controls = kDefaultMaxControls;
  std::uint32_t max_bytes = structured::kDefaultMaxBytes;
};

// The options filled in, or the refusal of the first unusable one (stories, then controls, then
// bytes).
std::expected<ValidatedControlReadOptions, structured::ExportFailure> validate_control_read_options(
    const ControlReadOptions& options);

// The "unsupported" refusal of a session without any live story; none when it holds one.
std::optional<structured::ExportFailure> check_session_content(const crdt::Txn& txn);

// The "limit-exceeded" refusal of a read that lists `listed` controls, more than the options'
// maximum; none within it.
std::optional<structured::ExportFailure> check_listed_count(std::uint64_t listed,
                                                            const ValidatedControlReadOptions& options);

// The read of a collection under validated options and an optional query.
std::expected<structured::ContentControlRead, structured::ExportFailure> read_collected_controls(
    StoryControlCollection collection, const ValidatedControlReadOptions& options,
    const std::optional<structured::ContentControlQuery>& query);

}  // namespace qo::controls
