#pragma once
// Reading members of the model's JSON the way every seeding step does: a member of the wrong
// kind counts as missing, and nothing fails on a value that is not an object.
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "common/json/value.h"
#include "common/json/value_ops.h"

namespace qo::seed {

// The same text, compared by length and bytes in one step.
inline bool same_key(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// The member `key` of `value` when it is an object that has it, else nullptr. The model's
// nodes are small and the keys seeding asks for most ("content", "cells", "type") tend to sort
// first or last, so the ends are tried before the search.
inline const json::Value* member(const json::Value* value, std::string_view key) {
  if (value == nullptr || !value->is_object() || value->as_object().empty()) return nullptr;
  const json::Object& object = value->as_object();
  if (const auto first = *object.begin(); same_key(first.first.view(), key)) return &first.second;
  if (const auto last = *(object.end() - 1); same_key(last.first.view(), key)) return &last.second;
  const auto found = object.find(key);
  return found != object.end() ? &(*found).second : nullptr;
}
// The member when it is an object / a string.
inline const json::Value* object_member(const json::Value* value, std::string_view key) {
  const json::Value* m = member(value, key);
  return m != nullptr && m->is_object() ? m : nullptr;
}
inline const json::Value* string_member(const json::Value* value, std::string_view key) {
  const json::Value* m = member(value, key);
  return m != nullptr && m->is_string() ? m : nullptr;
}
// The elements of the member when it is an array, else none.
inline std::span<const json::Value> array_member(const json::Value& value, std::string_view key) {
  const json::Value* m = member(&value, key);
  if (m == nullptr || !m->is_array()) return {};
  return {m->as_array().data(), m->as_array().size()};
}
// The truth of the member; false when missing.
inline bool truthy_member(const json::Value* value, std::string_view key) {
  const json::Value* m = member(value, key);
  return m != nullptr && json::json_truthy(*m);
}
// The member `type` of an object, else nullptr. Nodes seldom have a key sorting after "type",
// so the last member is tried before the search: seeding asks every node its type many times.
inline const json::Value* type_member(const json::Value& value) {
  if (!value.is_object() || value.as_object().empty()) return nullptr;
  const json::Object& object = value.as_object();
  if (const auto last = *(object.end() - 1); same_key(last.first.view(), "type")) return &last.second;
  const auto found = object.find("type");
  return found != object.end() ? &(*found).second : nullptr;
}
// The `type` text of an inline node or content item; empty when it has none.
inline std::string_view type_of(const json::Value& value) {
  const json::Value* type = type_member(value);
  return type != nullptr && type->is_string() ? type->as_string() : std::string_view();
}
inline bool type_is(const json::Value& value, std::string_view type) {
  const json::Value* t = type_member(value);
  return t != nullptr && t->is_string() && t->as_string() == type;
}
inline json::Value copy_or_null(const json::Value* value) { return value != nullptr ? *value : json::Value(); }

// The members of `value` under each of `keys`, which are sorted by their unsigned bytes as object
// members are, so one pass over both finds them all; nullptr for a missing key, and for every
// key when `value` is not an object.
template <std::size_t N>
std::array<const json::Value*, N> sorted_members(const json::Value* value, const std::array<std::string_view, N>& keys) {
  std::array<const json::Value*, N> found{};
  if (value == nullptr || !value->is_object()) return found;
  const json::Object& members = value->as_object();
  auto at = members.begin();
  std::size_t k = 0;
  while (at != members.end() && k < N) {
    // Most keys differ in their first byte, which orders them without a full comparison.
    const std::string_view name = (*at).first.view();
    const int first = (name.empty() ? 0 : static_cast<unsigned char>(name[0])) - static_cast<unsigned char>(keys[k][0]);
    const int order = first != 0 ? first : name.compare(keys[k]);
    if (order < 0) {
      ++at;
    } else if (order > 0) {
      ++k;
    } else {
      found[k++] = &(*at).second;
      ++at;
    }
  }
  return found;
}

}  // namespace qo::seed
