#pragma once
// Facts about comments kept in the three companion parts, keyed by the upper-cased paragraph
// identifier of the comment's last paragraph.
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "package/reader/parts/ordered_map.h"
#include "package/parse_budget.h"

namespace qo::reader {

struct CommentCompanions {
  OrderedMap<std::string> dates_by_para_id;
  OrderedMap<std::string> parent_by_para_id;
  std::unordered_set<std::string> done_para_ids;
  OrderedMap<std::string> durable_id_by_para_id;
};

// The bytes of each companion part, or none when the package lacks it.
struct CommentCompanionParts {
  std::optional<std::string_view> extensible;
  std::optional<std::string_view> extended;
  std::optional<std::string_view> ids;
};

std::expected<CommentCompanions, package::DocxParseError> read_comment_companions(
    const CommentCompanionParts& parts, package::ParseBudget& budget);

// The longest prefix of whole characters whose UTF-16 length is at most `limit` units.
std::string truncate_utf16_units(std::string_view text, std::size_t limit);

// ASCII letters upper-cased, every other byte kept.
std::string ascii_upper(std::string_view text);

}  // namespace qo::reader
