#pragma once
// Positions of an edit: a story offset turned into (story, paragraph id, offset in the
// paragraph), and what an edit reports.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/core/edit_errors.h"
#include "edit/crdt/doc.h"

namespace qo::edit {

struct EditPosition {
  std::string story;
  std::string para_id;  // of the pilcrow ending the paragraph; empty when it has none
  std::uint32_t offset = 0;  // UTF-16 code units from the paragraph's first position
  friend bool operator==(const EditPosition&, const EditPosition&) = default;
};

struct EditRecord {
  std::vector<std::string> new_para_ids;
  std::vector<std::string> revision_ids;
  EditPosition start;
  EditPosition end;
};

// The paragraph holding `offset` (a pilcrow belongs to the paragraph it ends; past the last
// pilcrow, the last paragraph) and the offset clamped into it. StoryNotFound without a pilcrow.
std::expected<EditPosition, EditOpError> story_offset_position(std::string_view story,
                                                               const crdt::TextRef& text,
                                                               const crdt::Txn& txn,
                                                               std::uint32_t offset);

std::expected<std::pair<EditPosition, EditPosition>, EditOpError> resolve_edit_range(
    std::string_view story, const crdt::TextRef& text, const crdt::Txn& txn, std::uint32_t start,
    std::uint32_t end);

}  // namespace qo::edit
