/*
 * Reads plain values of the editing document without changing them: whether an attribute counts as
 * on, which entries a map holds, and which prefix a table's cell stories share. Borrowed entries
 * are pairs of key view and value pointer, so building and searching them copies no value. Their
 * ascending key order is what the search of larger maps depends on, and leaving keys out preserves
 * it.
 */
#include "edit/export_walk/walk_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace qo::structured {

bool attribute_is_on(const crdt::Any* value) {
  if (value == nullptr) return false;
  switch (value->kind()) {
    case crdt::Any::Kind::Null:
    case crdt::Any::Kind::Undefined: return false;
    case crdt::Any::Kind::Boolean: return value->as_boolean();
    case crdt::Any::Kind::Number: return value->as_number() != 0.0 || std::isnan(value->as_number());
    case crdt::Any::Kind::Integer: return value->as_integer() != 0;
    case crdt::Any::Kind::Map: {
      const auto* enabled = value->as_map().find("enabled");
      // Only a boolean entry can turn a map off: a map without "enabled", or with the number 0
      // there, is on.
      return enabled != nullptr && enabled->is(crdt::Any::Kind::Boolean) ? enabled->as_boolean() : true;
    }
    default: return true;
  }
}

BorrowedEntries::BorrowedEntries(const crdt::AnyMap& map) {
  entries_.reserve(map.size());
  for (const auto& entry : map.entries()) entries_.emplace_back(entry.key, &entry.value);
}

const crdt::Any* BorrowedEntries::find(std::string_view key) const {
  // A mark or embed holds a handful of entries, where a scan comparing lengths first is quicker
  // than a binary search comparing bytes.
  if (entries_.size() <= 16) {
    // The first byte tells most names of the key's length apart before the bytes are compared.
    for (const auto& [name, value] : entries_) {
      // The sizes are equal here, so an empty key means an empty name, and the first bytes are not
      // touched in that case.
      if (name.size() == key.size() && (key.empty() || (name.front() == key.front() &&
                                                         std::memcmp(name.data(), key.data(), key.size()) == 0))) {
        return value;
      }
    }
    return nullptr;
  }
  // This needs the ascending order. The search gives the first key not less than the wanted one,
  // so equality still has to be tested.
  auto found = std::ranges::lower_bound(entries_, key, {}, &Entry::first);
  return found != entries_.end() && found->first == key ? found->second : nullptr;
}

BorrowedEntries borrow_map_values(const crdt::Txn& txn, const crdt::MapRef& map, std::string_view skip_a,
                                  std::string_view skip_b) {
  auto entries = map.plain_entries(txn);
  if (!skip_a.empty() || !skip_b.empty()) {
    // Erasing keeps the remaining entries in order, as the search requires. An entry whose own key
    // is empty cannot be left out, since an empty skip name means none.
    std::erase_if(entries, [&](const BorrowedEntries::Entry& entry) {
      return (!skip_a.empty() && entry.first == skip_a) || (!skip_b.empty() && entry.first == skip_b);
    });
  }
  return BorrowedEntries(std::move(entries));
}

std::optional<std::string> table_story_key(const crdt::Any* rows) {
  if (rows == nullptr || rows->if_array() == nullptr) return std::nullopt;
  for (const auto& row : *rows->if_array()) {
    // Rows and cells of another shape are passed over rather than ending the search.
    const auto* row_map = row.if_map();
    const auto* cells = row_map != nullptr ? row_map->find("cells") : nullptr;
    if (cells == nullptr || cells->if_array() == nullptr) continue;
    for (const auto& cell : *cells->if_array()) {
      const auto* cell_map = cell.if_map();
      const auto* story = cell_map != nullptr ? cell_map->find("story") : nullptr;
      const auto* text = story != nullptr ? story->if_text() : nullptr;
      if (text == nullptr) continue;
      // Cutting at the last match keeps earlier ones in the prefix: "a:r1:b:r2" gives "a:r1:b".
      const auto cut = text->view().rfind(":r");
      if (cut != std::string_view::npos) return std::string(text->view().substr(0, cut));
    }
  }
  return std::nullopt;
}

bool marks_equal(std::span<const FormattingMark> a, std::span<const FormattingMark> b) {
  return std::ranges::equal(a, b);
}

}  // namespace qo::structured
