#pragma once
// What the tree builders keep of the containers open while a tree is read from text in one
// loop. Each open container starts its run on the scratch stacks with a marker node holding
// the packed `OpenContainer` of the container around it.
#include <cstddef>
#include <cstdint>

#include "common/json/scratch_nodes.h"

namespace qo::json {

// The innermost open container: whether it is an object and where its run starts (past its
// marker). Packed into one number for the marker of a container opened inside it.
struct OpenContainer {
  std::size_t first = 0;
  bool object = false;
  std::uint64_t packed() const { return std::uint64_t{first} << 1 | std::uint64_t{object}; }
  static OpenContainer unpacked(std::uint64_t bits) {
    return OpenContainer{static_cast<std::size_t>(bits >> 1), (bits & 1) != 0};
  }
};

// The node a container just closed fills: the last of the run of the container around it, or
// the root when none is open.
template <class Node, class Member>
Node& closed_slot(Node& root, std::size_t depth, OpenContainer outer, ScratchNodes<Node>& items,
                  ScratchNodes<Member>& members) {
  if (depth == 0) return root;
  if (outer.object) return members[members.size() - 1].value;
  return items[items.size() - 1];
}

}  // namespace qo::json
