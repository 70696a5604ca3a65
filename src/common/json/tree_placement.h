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

  // The key orders of the last objects read of each size from 2 up to kShapeMembers whose keys
  // all differ in their first eight bytes: objects side by side mostly share their keys, and
  // then the order is known without sorting. Objects of one size but other keys take turns (a
  // run of text beside a run of content), so each size keeps a few shapes, told apart by their
  // first two keys.
  static constexpr std::size_t kShapeMembers = 16;
  static constexpr std::size_t kShapesPerSize = 8;
  struct Shape {
    std::uint64_t leading[kShapeMembers];
    std::uint8_t order[kShapeMembers];
  };
  struct SizeShapes {
    std::uint64_t tags[kShapesPerSize];  // of the first two keys (shape_tag)
    Shape shapes[kShapesPerSize];
    std::uint8_t filled = 0;
    std::uint8_t next = 0;  // the shape replaced next once all are filled
  };
  SizeShapes sizes[kShapeMembers + 1];

  static std::uint64_t shape_tag(std::uint64_t first, std::uint64_t second) {
    return first ^ ((second << 1) | (second >> 63));
  }

  // The key order of a kept object of this size when `members` have its keys; nullptr
  // otherwise.
  const std::uint8_t* shape_order(std::span<const Object::Member> members) const {
    const std::size_t count = members.size();
    if (count < 2 || count > kShapeMembers) return nullptr;
    const SizeShapes& kept = sizes[count];
    const std::uint64_t first = members[0].key.leading_bytes();
    const std::uint64_t second = members[1].key.leading_bytes();
    const std::uint64_t tag = shape_tag(first, second);
    for (std::size_t s = 0; s < kept.filled; ++s) {
      if (kept.tags[s] != tag) continue;
      const Shape& shape = kept.shapes[s];
      // One test for all keys: the loop stays inline, where a comparison of arrays would be a
      // call.
      std::uint64_t differ = (first ^ shape.leading[0]) | (second ^ shape.leading[1]);
      for (std::size_t i = 2; i < count; ++i) differ |= members[i].key.leading_bytes() ^ shape.leading[i];
      if (differ == 0) return shape.order;
    }
    return nullptr;
  }

  // Fills `order` as Object::key_order does and keeps the order as a shape of objects of this
  // size when their keys all differ in their first eight bytes.
  std::size_t key_order(std::span<const Object::Member> members, std::size_t* order) {
    const std::size_t count = members.size();
    if (count < 2 || count > kShapeMembers) return Object::key_order(members, order);
    std::uint64_t leading[kShapeMembers];
    for (std::size_t i = 0; i < count; ++i) leading[i] = members[i].key.leading_bytes();
    const std::size_t kept = Object::key_order(members, order);
    // Keys whose first eight bytes all differ are ordered by them alone.
    bool distinct = kept == count;
    for (std::size_t i = 1; i < kept && distinct; ++i) distinct = leading[order[i - 1]] < leading[order[i]];
    if (distinct) {
      SizeShapes& shapes = sizes[count];
      std::size_t s = shapes.filled;
      if (s < kShapesPerSize) {
        ++shapes.filled;
      } else {
        s = shapes.next;
        shapes.next = static_cast<std::uint8_t>((s + 1) % kShapesPerSize);
      }
      shapes.tags[s] = shape_tag(leading[0], leading[1]);
      for (std::size_t i = 0; i < count; ++i) shapes.shapes[s].leading[i] = leading[i];
      for (std::size_t i = 0; i < count; ++i) shapes.shapes[s].order[i] = static_cast<std::uint8_t>(order[i]);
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
