#pragma once
// The comment a highlight primitive was painted for, with its author and replies. Shares
// nothing with the structured export's comment record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qo::display {

struct CommentReplyMetadata {
  std::optional<std::string> author_name;
  std::optional<std::string> date;
  std::optional<std::string> text;

  bool operator==(const CommentReplyMetadata&) const = default;
};

struct CommentMetadata {
  std::optional<std::string> status;
  std::optional<std::string> author_id;
  std::optional<std::uint64_t> palette_index;
  std::optional<std::string> color;
  std::optional<bool> selected;
  std::optional<std::string> author_name;
  std::optional<std::string> date;
  std::optional<std::string> text;
  std::optional<std::uint64_t> reply_count;  // may differ from replies.size(); never checked
  std::vector<CommentReplyMetadata> replies;

  bool operator==(const CommentMetadata&) const = default;
};

}  // namespace qo::display
