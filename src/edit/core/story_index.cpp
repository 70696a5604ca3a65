/*
 * Turns a story's chunks into spans with running start positions, either for the whole story or
 * for a window of it, and finds the last pilcrow. Positions are not stored in the chunks; each
 * walk starts at 0 and adds up the chunk lengths, so chunks of lengths 2, 1 and 4 start at 0, 2
 * and 3.
 */
#include "edit/core/story_index.h"

namespace qo::edit {
namespace {

// Whether the embedded map's `_kind` is the text "pilcrow"; read in place, as every embed of
// every story is asked.
bool is_pilcrow_map(const crdt::Txn& txn, const crdt::MapRef& map) {
  const crdt::Any* kind = map.find_plain(txn, "_kind");
  const crdt::AnyText* text = kind != nullptr ? kind->if_text() : nullptr;
  return text != nullptr && text->view() == "pilcrow";
}

// Moves the text out of the chunk, which must not be read for its content afterwards. An embed
// that is not a shared map gives an Embed without a map.
SpanContent content_of(const crdt::Txn& txn, crdt::Chunk& chunk) {
  if (auto* text = std::get_if<std::string>(&chunk.content)) {
    return span_content::Text{std::move(*text)};
  }
  const auto& embedded = std::get<crdt::Out>(chunk.content);
  if (const auto* map = std::get_if<crdt::MapRef>(&embedded)) {
    if (is_pilcrow_map(txn, *map)) return span_content::Pilcrow{*map};
    return span_content::Embed{*map};
  }
  return span_content::Embed{};
}

// Tests the chunk in place, without taking its content as `content_of` does.
bool is_pilcrow_chunk(const crdt::Txn& txn, const crdt::Chunk& chunk) {
  const auto* embedded = std::get_if<crdt::Out>(&chunk.content);
  if (embedded == nullptr) return false;
  const auto* map = std::get_if<crdt::MapRef>(embedded);
  return map != nullptr && is_pilcrow_map(txn, *map);
}

}  // namespace

StoryIndex build_story_index(const crdt::Txn& txn, const crdt::TextRef& text) {
  StoryIndex index;
  auto chunks = text.chunks(txn);
  index.spans.reserve(chunks.size());
  std::uint32_t position = 0;
  for (auto& chunk : chunks) {
    const std::uint32_t length = chunk.length;
    index.spans.push_back({content_of(txn, chunk), std::move(chunk.attributes), position, length});
    position += length;
  }
  return index;
}

// For chunks of lengths 5, 1 and 4, the range [5, 6) gives only the second. An empty range gives a
// span only when it falls strictly inside one: [3, 3) gives the first, [5, 5) none.
std::vector<StorySpan> spans_in_range(const crdt::Txn& txn, const crdt::TextRef& text,
                                      std::uint32_t from, std::uint32_t to) {
  std::vector<StorySpan> spans;
  std::uint32_t position = 0;
  for (auto& chunk : text.chunks(txn)) {
    if (position >= to) break;
    const std::uint32_t length = chunk.length;
    const std::uint32_t end = position + length;
    if (end > from) {
      spans.push_back({content_of(txn, chunk), std::move(chunk.attributes), position, length});
    }
    position = end;
  }
  return spans;
}

std::optional<std::pair<std::uint32_t, crdt::MapRef>> find_last_pilcrow(const crdt::Txn& txn,
                                                                        const crdt::TextRef& text) {
  std::optional<std::pair<std::uint32_t, crdt::MapRef>> last;
  std::uint32_t position = 0;
  for (const auto& chunk : text.chunks(txn)) {
    if (is_pilcrow_chunk(txn, chunk)) {
      // Overwritten by each later pilcrow, so the walk has to reach the end of the story; without
      // pilcrows the result stays empty.
      last.emplace(position, std::get<crdt::MapRef>(std::get<crdt::Out>(chunk.content)));
    }
    position += chunk.length;
  }
  return last;
}

}  // namespace qo::edit
