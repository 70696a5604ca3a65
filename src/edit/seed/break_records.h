#pragma once
// Page and column breaks of a paragraph's inline content as break records standing before story
// items, the tracked change a break sits in, and the keys of moved text.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/json/value.h"
#include "edit/seed/seeder.h"

namespace qo::seed {

// Appends a record for every page or column break that `node` holds, at any depth; `index` is
// the number of the paragraph's story items before the node. `top_level` is false only in the
// collection's own recursion.
void collect_break_records(const json::Value& node, std::uint64_t index, std::vector<BreakRecord>& breaks,
                           bool top_level = true);
// The kind, id, author and date of a tracked-change node.
BreakRevision read_tracked_change(const json::Value& node);
// Adds "ins" or "del", the id, author and date, joined by U+0001, for every move in `value`.
void collect_move_keys(const json::Value& value, std::unordered_set<std::string>& keys);
// The same for one node whose type is `type`, without its children.
void add_move_key(const json::Value& node, std::string_view type, std::unordered_set<std::string>& keys);

// The UTF-16 offsets through an inline content control's content at which its breaks stand,
// one path per break found, and the number of breaks its content reports.
struct ControlBreakPaths {
  std::vector<std::vector<std::uint32_t>> paths;
  std::uint64_t total = 0;
};
ControlBreakPaths control_break_paths(const json::Value& control);

}  // namespace qo::seed
