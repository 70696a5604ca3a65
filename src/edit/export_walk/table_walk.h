#pragma once
// The walk of one table embed into a table block: whether the revision view can show it, its grid
// taken from the source grid that seeding recorded while that still matches the editing model,
// else rebuilt from the editing model's spans, and every cell's content walked one level deeper.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "edit/crdt/any.h"
#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/walk_values.h"

namespace qo::structured {

// The table block, or the unsupported "w:tbl" block of a tracked change the view cannot show.
// `table` holds the table embed's plain entries.
Block walk_table(ExportWalker& walker, SessionContext& session, StoryWalkContext& context, const BorrowedEntries& table,
                 const Anchor& table_anchor, std::uint64_t depth, ListState& list_state);

// The row's "trPr" is a non-empty map whose entry under `key` is present.
bool row_has_tracked_mark(const crdt::Any& row, std::string_view key);
// Whether a tracked change listed under `change_key` of `properties` changes one of `keys` from
// the properties' original formatting.
bool tracked_change_alters(const crdt::AnyMap* properties, std::string_view change_key,
                           std::initializer_list<std::string_view> keys);
bool row_is_header(const crdt::Any& row);
// A count of skipped grid columns: 0 unless it reads as a finite number, then 0..65535.
std::uint32_t formatting_count(const crdt::AnyMap* map, std::string_view key);
// A cell's span from its "tcPr": 1 unless it reads as a finite number, then 1..65535.
std::uint32_t cell_span(const crdt::Any& cell, std::string_view key);

}  // namespace qo::structured
