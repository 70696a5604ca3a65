#pragma once
// Sticky positions: a place in a text that stays next to the content beside it instead of a
// number, and its version-1 byte encoding.
//
// Encoding: a varuint scope tag (0 item, 1 root, 2 nested); for tags 0 and 2 the client (u64) and
// clock (u32) as varuints; for tag 1 a u32 varuint length and that many UTF-8 bytes; then the
// association as a signed varint (after is 0, before is -1). Bytes after it are not read.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "edit/crdt/ids.h"

namespace qo::crdt {

// After: the position stays with the unit after it; before: with the unit before it.
enum class Association : std::uint8_t { After, Before };

struct RootScope {
  std::string name;
  friend bool operator==(const RootScope&, const RootScope&) = default;
};

struct NestedScope {
  ItemId type;
  friend bool operator==(const NestedScope&, const NestedScope&) = default;
};

struct StickyPosition {
  // Next to an item (a unit of a text), or at an end of a whole root or nested text.
  std::variant<ItemId, RootScope, NestedScope> scope;
  Association association = Association::After;
  friend bool operator==(const StickyPosition&, const StickyPosition&) = default;
};

struct StickyDecodeError {
  enum class Kind : std::uint8_t { VariableInteger, EndOfBuffer, UnexpectedValue };
  Kind kind = Kind::VariableInteger;
  std::uint32_t expected_bytes = 0;  // end of buffer only

  std::string message() const;
  friend bool operator==(const StickyDecodeError&, const StickyDecodeError&) = default;
};

std::vector<std::uint8_t> encode_sticky_v1(const StickyPosition& position);
std::expected<StickyPosition, StickyDecodeError> decode_sticky_v1(std::span<const std::uint8_t> bytes);

}  // namespace qo::crdt
