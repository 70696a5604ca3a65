#pragma once
// Readings of the editing document's plain values that every walker shares: a flag's truth, a
// shared map's plain entries, the story-key prefix of a table, and the equality of two mark
// lists; a value's text and presence come from the content-control readings.
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "edit/content_controls/plain_values.h"
#include "edit/structured/inline_marks.h"

namespace qo::structured {

// Absent, null and undefined are off; booleans are themselves; numbers are on unless zero (NaN
// is on); a map is its boolean "enabled" entry, else on; texts, buffers and arrays are on.
bool attribute_is_on(const crdt::Any* value);

// The plain entries of a shared map by name, under the walk's own name.
inline PlainValues snapshot_map_values(const crdt::Txn& txn, const crdt::MapRef& map) {
  return map_plain_values(txn, map);
}

// The table's story-key prefix: the first cell story (rows, then cells, in order) holding ":r",
// cut before its last ":r".
std::optional<std::string> table_story_key(const std::unordered_map<std::string, crdt::Any>& table);

bool marks_equal(std::span<const FormattingMark> a, std::span<const FormattingMark> b);

}  // namespace qo::structured
