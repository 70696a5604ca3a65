#pragma once
// A story read as a flat list of runs: stretches of text with equal attributes, pilcrows and
// other embeds, each with its attributes, start and length in UTF-16 code units.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "edit/crdt/doc.h"

namespace qo::edit {

namespace span_content {
struct Text { std::string text; };
struct Pilcrow { crdt::MapRef map; };
// Any other embed; the map when it is a shared map.
struct Embed { std::optional<crdt::MapRef> map; };
}  // namespace span_content

using SpanContent = std::variant<span_content::Text, span_content::Pilcrow, span_content::Embed>;

struct StorySpan {
  SpanContent content;
  crdt::AnyMap attributes;  // ascending byte order of the names
  std::uint32_t start = 0;
  std::uint32_t len = 0;
};

// Every run of one story at one revision, in order; never changed once built.
struct StoryIndex {
  std::vector<StorySpan> spans;
};

// Every span overlapping [from, to), whole.
std::vector<StorySpan> spans_in_range(const crdt::Txn& txn, const crdt::TextRef& text,
                                      std::uint32_t from, std::uint32_t to);

// The position of the story's last pilcrow and its map.
std::optional<std::pair<std::uint32_t, crdt::MapRef>> find_last_pilcrow(const crdt::Txn& txn,
                                                                        const crdt::TextRef& text);

// Every span of the story.
StoryIndex build_story_index(const crdt::Txn& txn, const crdt::TextRef& text);

}  // namespace qo::edit
