#pragma once
// Comment authors and threads, for colouring comment marks and attaching their text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qo::build_input {

struct CommentAuthorIn {
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::uint64_t> palette_index;  // taken modulo the palette size
  std::optional<std::string> color;            // preferred to the palette
};

struct CommentReplyIn {
  std::optional<std::string> author_name;
  std::optional<std::string> date;
  std::optional<std::string> text;
};

struct CommentThreadIn {
  std::optional<std::int64_t> id;
  std::optional<std::string> author_id;
  std::optional<std::string> author_name;
  std::optional<std::string> date;
  std::optional<std::string> text;
  std::vector<CommentReplyIn> replies;
};

}  // namespace qo::build_input
