#pragma once
// Readings of the editing document's plain values that every walker shares: a flag's truth, a
// shared map's plain entries (copied or borrowed), the story-key prefix of a table, and the
// equality of two mark lists; a value's text and presence come from the content-control readings.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

// A shared map's plain entries borrowed in ascending key order, where a walk only reads them.
// They stay valid until the map is next written; a walk writes no document it reads, so they
// live as long as the read session they were taken in.
class BorrowedEntries {
 public:
  using Entry = std::pair<std::string_view, const crdt::Any*>;

  BorrowedEntries() = default;
  // `entries` must be in ascending byte order of their keys, as MapRef::plain_entries lends them.
  explicit BorrowedEntries(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  // The entries of a plain map, which must outlive the borrow.
  explicit BorrowedEntries(const crdt::AnyMap& map);

  // Null when absent.
  const crdt::Any* find(std::string_view key) const;
  std::span<const Entry> entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

// The map's plain entries, borrowed; `skip_a` and `skip_b` name keys left out ("" leaves none).
BorrowedEntries borrow_map_values(const crdt::Txn& txn, const crdt::MapRef& map, std::string_view skip_a = {},
                                  std::string_view skip_b = {});

// The table's story-key prefix: the first cell story (rows, then cells, in order) holding ":r",
// cut before its last ":r".
std::optional<std::string> table_story_key(const crdt::Any* rows);

bool marks_equal(std::span<const FormattingMark> a, std::span<const FormattingMark> b);

}  // namespace qo::structured
