#pragma once
// Identities inside an editing document. Every inserted unit of text, embed and map entry gets an
// item id: the writing client and a clock that counts from 0 (n units take n consecutive clocks).
// A shared map or text is known by the id of the item that created it, a root by its name.
#include <cstdint>
#include <string>
#include <variant>

namespace qo::crdt {

struct ItemId {
  std::uint64_t client = 0;
  std::uint32_t clock = 0;
  friend bool operator==(const ItemId&, const ItemId&) = default;
};

// The creating item's id (the map entry, or the embed unit of an embedded map), or the root name.
using TypeIdentity = std::variant<ItemId, std::string>;

}  // namespace qo::crdt
