#pragma once
// Readings of the editing document's plain values that every walker shares: a value's text, a
// flag's truth, a shared map's plain entries, the story-key prefix of a table, and the equality
// of two mark lists.
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "edit/crdt/any.h"
#include "edit/crdt/doc.h"
#include "edit/structured/inline_marks.h"

namespace qo::structured {

// Texts as they are; integral finite numbers as their exact integer, others in their shortest
// decimal form without exponent ("NaN", "inf"); big integers in decimal. None for an absent
// value and for every other kind.
std::optional<std::string> any_as_text(const crdt::Any* value);

// Absent, null and undefined are off; booleans are themselves; numbers are on unless zero (NaN
// is on); a map is its boolean "enabled" entry, else on; texts, buffers and arrays are on.
bool attribute_is_on(const crdt::Any* value);

// Present: exists with a value other than null or undefined.
bool is_present(const crdt::Any* value);

// The plain entries of a shared map by name; entries holding shared types are skipped.
std::unordered_map<std::string, crdt::Any> snapshot_map_values(const crdt::Txn& txn, const crdt::MapRef& map);

// The table's story-key prefix: the first cell story (rows, then cells, in order) holding ":r",
// cut before its last ":r".
std::optional<std::string> table_story_key(const std::unordered_map<std::string, crdt::Any>& table);

bool marks_equal(std::span<const FormattingMark> a, std::span<const FormattingMark> b);

}  // namespace qo::structured
