#pragma once
// A small editing document for the tests: root maps `stories` and `comments`, client 1.
#include <string>
#include <vector>

#include "edit/crdt/doc.h"

namespace crdt_test {

using namespace qo::crdt;

inline Doc make_doc() { return Doc(1, "guid", {"stories", "comments"}); }

inline std::vector<std::uint8_t> local_origin() { return {0, 0, 0, 0, 0, 0, 0, 1}; }

inline MapRef root(const Txn& txn, const char* name) { return *txn.root_map(name); }

// A text under `stories` named "body".
inline TextRef make_text(Doc& doc) {
  auto txn = doc.write(local_origin());
  return root(txn, "stories").set_text(txn, "body");
}

inline bool is_text(const Chunk& chunk, const std::string& text) {
  const auto* held = std::get_if<std::string>(&chunk.content);
  return held != nullptr && *held == text;
}

inline bool is_embed(const Chunk& chunk) { return std::holds_alternative<Out>(chunk.content); }

}  // namespace crdt_test
