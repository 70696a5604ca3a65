#pragma once
// The entries of a map built straight in the value arena of the editing document they are
// written into, in ascending byte order of their keys: paragraph marks' and tables' payloads are
// built so, and the document takes them as they stand instead of converting a JSON copy.
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/tree_string.h"
#include "edit/crdt/any.h"
#include "edit/crdt/value_arena.h"

namespace qo::seed {

using HeldEntries = std::vector<std::pair<json::String, crdt::Any>>;

// The entries gathered in any order, sorted by key; of a key given more than once the last
// stays. `spare` is room kept for entries put later.
HeldEntries sorted_held_entries(HeldEntries gathered, std::size_t spare);
// Puts `value` under `key` in sorted entries, replacing the value there.
void put_held_entry(HeldEntries& entries, crdt::ValueArena& values, std::string_view key, crdt::Any value);

}  // namespace qo::seed
