#pragma once
// Readings of the editing document's plain values shared by the content-control read and the
// structured export walk: a value's text, whether a value is present, and a shared map's plain
// entries.
#include <optional>
#include <string>
#include <unordered_map>

#include "edit/crdt/any.h"
#include "edit/crdt/doc.h"

namespace qo::structured {

// Texts as they are; integral finite numbers as their exact integer, others in their shortest
// decimal form without exponent ("NaN", "inf"); big integers in decimal. None for an absent
// value and for every other kind.
std::optional<std::string> any_as_text(const crdt::Any* value);

// Present: exists with a value other than null or undefined.
bool is_present(const crdt::Any* value);

// A map's plain entries by name; entries holding shared types (nested maps or texts of the
// editing document) are left out.
using PlainValues = std::unordered_map<std::string, crdt::Any>;
PlainValues map_plain_values(const crdt::Txn& txn, const crdt::MapRef& map);

// The entry `key` of plain values, null when absent.
const crdt::Any* find_plain_value(const PlainValues& values, const std::string& key);

}  // namespace qo::structured
