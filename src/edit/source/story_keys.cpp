/*
 * Resolves a story key to the package part holding its text, by cutting off table and control
 * suffixes and then testing fixed prefixes before the index.
 */
#include "edit/source/story_keys.h"

#include <algorithm>

namespace qo::source {

std::string_view base_story_key(std::string_view key) {
  // npos is the largest value, so a missing suffix never wins: "fn:3:t0:sdt1" is cut at 4, giving
  // "fn:3".
  const std::size_t end = std::min(key.find(":t"), key.find(":sdt"));
  return key.substr(0, end);  // npos keeps the whole key
}

std::optional<std::string> story_source_part(const StoryIndex& index, std::string_view key) {
  const std::string_view base = base_story_key(key);
  if (base == "body") return index.main_part;
  if (base.starts_with("fn:")) return "word/footnotes.xml";
  if (base.starts_with("en:")) return "word/endnotes.xml";
  if (base.starts_with("comment:")) return "word/comments.xml";
  const auto found = index.story_positions.find(std::string(base));
  if (found == index.story_positions.end() || found->second >= index.story_entries.size()) return std::nullopt;
  return index.story_entries[found->second].part;
}

}  // namespace qo::source
