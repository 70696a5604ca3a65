/*
 * Maps story offsets to paragraph positions by walking the text's chunks and counting positions: a
 * string chunk counts its length, an embed counts one. The walk is linear in the chunks before the
 * paragraph found, and a range costs two walks.
 */
#include "edit/core/edit_positions.h"

#include <algorithm>
#include <optional>

#include "edit/core/editing_doc.h"

namespace qo::edit {

std::expected<EditPosition, EditOpError> story_offset_position(std::string_view story,
                                                               const crdt::TextRef& text,
                                                               const crdt::Txn& txn,
                                                               std::uint32_t offset) {
  // The chosen paragraph: its pilcrow's id, its first position and its pilcrow's position.
  struct Paragraph {
    std::string para_id;
    std::uint64_t first = 0;
    std::uint64_t pilcrow = 0;
  };
  std::optional<Paragraph> chosen;
  std::uint64_t position = 0;
  std::uint64_t next_first = 0;
  for (const auto& chunk : text.chunks(txn)) {
    if (std::holds_alternative<std::string>(chunk.content)) {
      position += chunk.length;
      continue;
    }
    const auto* map = std::get_if<crdt::MapRef>(&std::get<crdt::Out>(chunk.content));
    if (map != nullptr && map_string(txn, *map, "_kind") == "pilcrow") {
      // Overwritten at each pilcrow, so an offset past the last one leaves the last paragraph
      // chosen. With "ab", pilcrow, "c", pilcrow, the pilcrows stand at 2 and 4: offset 2 gives
      // the first paragraph at 2, offset 3 the second at 0, and offset 9 the second at 1.
      chosen = Paragraph{map_string(txn, *map, "paraId").value_or(""), next_first, position};
      if (position >= offset) break;
      next_first = position + 1;
    }
    ++position;
  }
  if (!chosen) return std::unexpected(EditOpError{op_error::StoryNotFound{std::string(story)}});
  const std::uint64_t clamped = std::clamp<std::uint64_t>(offset, chosen->first, chosen->pilcrow);
  return EditPosition{std::string(story), std::move(chosen->para_id),
                      static_cast<std::uint32_t>(clamped - chosen->first)};
}

std::expected<std::pair<EditPosition, EditPosition>, EditOpError> resolve_edit_range(
    std::string_view story, const crdt::TextRef& text, const crdt::Txn& txn, std::uint32_t start,
    std::uint32_t end) {
  // Each end is resolved on its own, so their order is kept as given; a failing start is reported
  // first.
  auto from = story_offset_position(story, text, txn, start);
  if (!from) return std::unexpected(std::move(from.error()));
  auto to = story_offset_position(story, text, txn, end);
  if (!to) return std::unexpected(std::move(to.error()));
  return std::pair{std::move(*from), std::move(*to)};
}

}  // namespace qo::edit
