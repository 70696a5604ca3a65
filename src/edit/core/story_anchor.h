#pragma once
// A story anchor: a plain map {story: text, start: bytes, end: bytes} whose ends are sticky
// positions in their version-1 byte form, so the range follows the content it marks.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "edit/core/edit_errors.h"
#include "edit/crdt/any.h"
#include "edit/crdt/sticky_position.h"

namespace qo::edit {

struct DecodedAnchor {
  std::string story;
  crdt::StickyPosition start;
  crdt::StickyPosition end;
};

// Checks, in order: a plain map, a text `story`, then `start` and `end`.
std::expected<DecodedAnchor, EditingDocError> read_anchor(const crdt::Any& value);

// The sticky position stored under `key` ("start" or "end").
std::expected<crdt::StickyPosition, EditingDocError> decode_anchor_positions(const crdt::AnyMap& anchor,
                                                                            std::string_view key);

inline constexpr std::size_t kDistinctSampleLimit = 8;

// Keeps the first eight distinct texts offered, in the order first offered.
void push_distinct_sample(std::vector<std::string>& samples, std::string_view text);

}  // namespace qo::edit
