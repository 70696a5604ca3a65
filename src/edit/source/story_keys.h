#pragma once
// Story keys name a story everywhere in the editing model and the exports: "body", "hf:<rId>",
// "fn:<id>", "en:<id>", "comment:<id>", any of them followed by ":t<n>" (a table) or ":sdt<n>"
// (a block content control's content).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qo::source {

// The sort of a story, as the source view codes it.
enum class StoryKind : std::uint8_t { Body = 0, Header = 1, Footer = 2, Footnote = 3, Endnote = 4, Comment = 5 };

// A header, footer, footnote or endnote story the source view met.
struct StoryEntry {
  std::string key;
  std::optional<std::string> part;     // absent for an external or unknown header or footer
  std::optional<std::string> note_id;  // footnotes and endnotes
  StoryKind kind = StoryKind::Header;
  friend bool operator==(const StoryEntry&, const StoryEntry&) = default;
};

// What story keys resolve against.
struct StoryIndex {
  std::string main_part;
  std::vector<StoryEntry> story_entries;
  std::unordered_map<std::string, std::size_t> story_positions;
};

// The key up to the first ":t" or ":sdt", whichever comes first.
std::string_view base_story_key(std::string_view key);

// The package part holding the story: the main part for "body", the fixed notes and comments
// parts for "fn:", "en:" and "comment:", else the index entry's part.
std::optional<std::string> story_source_part(const StoryIndex& index, std::string_view key);

}  // namespace qo::source
