/*
 * Turns dynamic values of the editing document into text and plain lookup tables; callers read a
 * map once with map_plain_values and then query the result without a transaction.
 */
#include "edit/content_controls/plain_values.h"

#include "common/json/number_text.h"

namespace qo::structured {

std::optional<std::string> any_as_text(const crdt::Any* value) {
  if (value == nullptr) return std::nullopt;
  switch (value->kind()) {
    case crdt::Any::Kind::Number: return json::plain_decimal_text(value->as_number());
    case crdt::Any::Kind::Integer: return std::to_string(value->as_integer());
    case crdt::Any::Kind::Text: return std::string(value->as_text());
    default: return std::nullopt;
  }
}

bool is_present(const crdt::Any* value) {
  return value != nullptr && !value->is_null() && !value->is(crdt::Any::Kind::Undefined);
}

PlainValues map_plain_values(const crdt::Txn& txn, const crdt::MapRef& map) {
  PlainValues values;
  for (const auto& [name, plain] : map.plain_entries(txn)) values.emplace(std::string(name), *plain);
  return values;
}

// The pointer leads into `values` itself: it survives later insertions, but not the removal of the
// entry or the end of the map.
const crdt::Any* find_plain_value(const PlainValues& values, const std::string& key) {
  auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

}  // namespace qo::structured
