#pragma once
// Seeded JSON values as plain values of the editing document. Integers a 64-bit float holds
// exactly (|n| <= 2^53 - 1) become numbers, larger ones 64-bit integers; unsigned values beyond
// the signed 64-bit range are refused.
#include <expected>
#include <string>

#include "common/json/value.h"
#include "edit/crdt/any.h"
#include "edit/crdt/value_arena.h"

namespace qo::edit {

std::expected<crdt::Any, std::string> json_to_any(const json::Value& value);
// The same value held in `values`, the arena of the document it is about to be written into.
std::expected<crdt::Any, std::string> json_to_any(const json::Value& value, crdt::ValueArena& values);
// The same with the null members of objects left out at every depth (null array elements stay),
// for values a paragraph mark keeps without their nulls.
std::expected<crdt::Any, std::string> json_to_any_without_nulls(const json::Value& value, crdt::ValueArena& values);
// The same of an object given as its members, which stay where they are.
std::expected<crdt::Any, std::string> json_to_any_without_nulls(const json::Object& members, crdt::ValueArena& values);

}  // namespace qo::edit
