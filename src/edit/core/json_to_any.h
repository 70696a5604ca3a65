#pragma once
// Seeded JSON values as plain values of the editing document. Integers a 64-bit float holds
// exactly (|n| <= 2^53 - 1) become numbers, larger ones 64-bit integers; unsigned values beyond
// the signed 64-bit range are refused.
#include <cstdint>
#include <expected>
#include <string>

#include "common/json/value.h"
#include "edit/crdt/any.h"
#include "edit/crdt/value_arena.h"

namespace qo::edit {

// A seeded number the editing document cannot hold: an unsigned integer past the signed 64-bit
// range.
struct UnholdableNumberError {
  std::uint64_t number = 0;

  std::string message() const;
  bool operator==(const UnholdableNumberError&) const = default;
};

using AnyResult = std::expected<crdt::Any, UnholdableNumberError>;

AnyResult json_to_any(const json::Value& value);
// The same value held in `values`, the arena of the document it is about to be written into.
AnyResult json_to_any(const json::Value& value, crdt::ValueArena& values);
// The same with the null members of objects left out at every depth (null array elements stay),
// for values a paragraph mark keeps without their nulls.
AnyResult json_to_any_without_nulls(const json::Value& value, crdt::ValueArena& values);
// The same as an ordinary value.
AnyResult json_to_any_without_nulls(const json::Value& value);
// The same of an object given as its members, which stay where they are.
AnyResult json_to_any_without_nulls(const json::Object& members, crdt::ValueArena& values);

}  // namespace qo::edit
