#pragma once
// Places the members of an object just closed into the arena of a tree being built, sorted by
// key, of a repeated key only the last. Shared by the builders of value trees: from text, from
// buffered content and from an Emitter's writes. Internal to src/common/json.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/json/arena.h"
#include "common/json/value.h"

namespace qo::json {

struct ValueTreePlacement {
  explicit ValueTreePlacement(Arena& into) : arena(into) {}

  Arena& arena;

  // The key order of the last object read of each size up to kShapeMembers whose keys all
  // differ in their first eight bytes: objects side by side mostly share their keys, and then
  // the order is known without sorting.
  static constexpr std::size_t kShapeMembers = 16;
  struct Shape {
    std::uint64_t leading[kShapeMembers];
    std::uint8_t order[kShapeMembers];
    bool known = false;
  };
  Shape shapes[kShapeMembers + 1];

  // The key order of the last object of this size when `members` have its keys; nullptr
  // otherwise.
  const std::uint8_t* shape_order(std::span<const Object::Member> members) const {
    const std::size_t count = members.size();
    if (count < 2 || count > kShapeMembers || !shapes[count].known) return nullptr;
    const Shape& shape = shapes[count];
    // One test for all keys: the loop stays inline, where a comparison of arrays would be a
    // call.
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < count; ++i) differ |= members[i].key.leading_bytes() ^ shape.leading[i];
    return differ == 0 ? shape.order : nullptr;
  }

  // Fills `order` as Object::key_order does and keeps the order as the shape of objects of
  // this size when their keys all differ in their first eight bytes.
  std::size_t key_order(std::span<const Object::Member> members, std::size_t* order) {
    const std::size_t count = members.size();
    if (count < 2 || count > kShapeMembers) return Object::key_order(members, order);
    std::uint64_t leading[kShapeMembers];
    for (std::size_t i = 0; i < count; ++i) leading[i] = members[i].key.leading_bytes();
    Shape& shape = shapes[count];
    const std::size_t kept = Object::key_order(members, order);
    // Keys whose first eight bytes all differ are ordered by them alone.
    bool distinct = kept == count;
    for (std::size_t i = 1; i < kept && distinct; ++i) distinct = leading[order[i - 1]] < leading[order[i]];
    shape.known = distinct;
    if (distinct) {
      for (std::size_t i = 0; i < count; ++i) shape.leading[i] = leading[i];
      for (std::size_t i = 0; i < count; ++i) shape.order[i] = static_cast<std::uint8_t>(order[i]);
    }
    return kept;
  }

  // The members in the arena, sorted by key, of a repeated key only the last; moved by their
  // bytes.
  Object place_members(std::span<Object::Member> members) {
    const std::size_t count = members.size();
    if (count == 0) return Object();
    if (const std::uint8_t* order = shape_order(members); order != nullptr || count == 1) {
      auto* placed = arena.allocate_array<Object::Member>(count);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = order != nullptr ? order[i] : i;
        std::memcpy(static_cast<void*>(placed + i), static_cast<const void*>(&members[from]), sizeof(Object::Member));
      }
      return Object(List<Object::Member>::borrowed(placed, count));
    }
    Object::Positions positions(count);
    std::size_t* order = positions.data();
    const std::size_t kept = key_order(members, order);
    if (kept == 0) return Object();
    auto* placed = arena.allocate_array<Object::Member>(kept);
    for (std::size_t i = 0; i < kept; ++i)
      std::memcpy(static_cast<void*>(placed + i), static_cast<const void*>(&members[order[i]]), sizeof(Object::Member));
    return Object(List<Object::Member>::borrowed(placed, kept));
  }
};

}  // namespace qo::json
