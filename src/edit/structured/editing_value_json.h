#pragma once
// The JSON form of the editing document's plain values: their compact length, counted without
// building text, and their conversion into a JSON value tree. A whole number within the signed
// 64-bit range is an integer, any other finite number a float, a non-finite one null; bytes
// become an array of small integers; undefined becomes null.
#include "common/json/fwd.h"
#include "edit/crdt/any.h"

namespace qo::structured {

class JsonByteCounter;

// Adds the length of the value's compact JSON text to `counter`. Nesting depth is unbounded:
// the walk keeps its own stack and allocates only for values nested past a few dozen levels.
void any_json_len(const crdt::Any& value, JsonByteCounter& counter);

// The JSON value standing for `value`; written as compact text it has the length
// any_json_len counts. Map members end up ordered by key bytes, as every JSON object is.
json::Value any_to_json_value(const crdt::Any& value);

}  // namespace qo::structured
