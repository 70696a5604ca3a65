#pragma once
// Small helpers for tests of the editing document.
#include <string>
#include <vector>

#include "edit/core/editing_doc.h"

namespace edit_core_test {

using namespace qo::edit;
namespace crdt = qo::crdt;
using qo::crdt::Any;
using qo::crdt::AnyMap;

inline crdt::MapRef root(const crdt::Txn& txn, const char* name) { return *txn.root_map(name); }

inline crdt::TextRef story(const crdt::Txn& txn, const char* name) { return *story_map(txn, name); }

// Any plain value stored under `key`, or nothing.
inline std::optional<Any> plain(const crdt::Txn& txn, const crdt::MapRef& map, const char* key) {
  auto value = map.get(txn, key);
  if (!value || !std::holds_alternative<Any>(*value)) return std::nullopt;
  return std::get<Any>(*value);
}

// A document with the named stories, each one empty paragraph.
inline void add_stories(EditingDoc& doc, std::vector<std::string> names) {
  if (!doc.insert_stories(names)) throw std::runtime_error("stories not created");
}

}  // namespace edit_core_test
