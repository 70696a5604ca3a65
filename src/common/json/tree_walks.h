#pragma once
// Walks shared by the value tree and buffered content: taking a deep tree apart, deep copy and
// deep equality, each with an explicit stack so that depth costs no native stack. Only value.cpp
// and content.cpp include this; they supply how an object member gives its key and value.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/content.h"
#include "common/json/value.h"

namespace qo::json::tree {

inline const String& member_key(const Object::const_reference& m) { return m.first; }
inline const String& member_key(const Object::reference& m) { return m.first; }
inline const Value& member_value(const Object::const_reference& m) { return m.second; }
inline Value& member_value(const Object::reference& m) { return m.second; }
inline const String& member_key(const Entry& e) { return e.key; }
inline const Content& member_value(const Entry& e) { return e.value; }
inline Content& member_value(Entry& e) { return e.value; }

// An empty member slot under `key` at the end of an object being copied.
inline Value& append_member(Object& members, std::string_view key) {
  return members.emplace_hint(members.end(), key, Value())->second;
}
inline Content& append_member(Entries& entries, std::string_view key) {
  return entries.emplace_back(Entry{String(key), Content()}).value;
}
inline void reserve_members(Object& members, std::size_t count) { members.reserve(count); }
inline void reserve_members(Entries& entries, std::size_t count) { entries.reserve(count); }

// Counts containers being released on this thread, one per nested release.
inline thread_local int t_release_depth = 0;

class ReleaseDepth {
 public:
  ReleaseDepth() noexcept { ++t_release_depth; }
  ~ReleaseDepth() { --t_release_depth; }
  ReleaseDepth(const ReleaseDepth&) = delete;
  ReleaseDepth& operator=(const ReleaseDepth&) = delete;
  // Shallow trees are released by plain recursion; deeper ones are taken apart first.
  bool within_budget() const noexcept { return t_release_depth < 64; }
};

template <class Tree>
bool is_filled_container(const Tree& t) {
  return (t.is_array() && !t.as_array().empty()) || (t.is_object() && !t.as_object().empty());
}

template <class Tree>
bool has_nested_children(const Tree& t) {
  if (t.is_array()) {
    for (const Tree& child : t.as_array())
      if (is_filled_container(child)) return true;
  } else if (t.is_object()) {
    for (const auto& member : t.as_object())
      if (is_filled_container(member_value(member))) return true;
  }
  return false;
}

// Moves the filled containers among t's children into `pending`, then empties t, so that
// nothing deeper than one level is destroyed recursively.
template <class Tree>
void take_children(Tree& t, std::vector<Tree>& pending) {
  if (t.is_array()) {
    for (Tree& child : t.as_array())
      if (is_filled_container(child)) pending.push_back(std::move(child));
    t.as_array().clear();
  } else if (t.is_object()) {
    for (auto&& member : t.as_object())
      if (is_filled_container(member_value(member))) pending.push_back(std::move(member_value(member)));
    t.as_object().clear();
  }
}

template <class Tree>
void dismantle(Tree& root) {
  std::vector<Tree> pending;
  take_children(root, pending);
  while (!pending.empty()) {
    Tree next = std::move(pending.back());
    pending.pop_back();
    take_children(next, pending);
  }
}

// Copies the scalar of `from` into `to`, or makes `to` a container of the same shape whose
// filled container children are still null and queued for copying.
template <class Tree>
void copy_shallow(const Tree& from, Tree& to, std::vector<std::pair<const Tree*, Tree*>>& queue) {
  if (from.is_array()) {
    const auto& items = from.as_array();
    to = Tree(std::remove_cvref_t<decltype(items)>(items.size()));
    auto& out = to.as_array();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (is_filled_container(items[i]))
        queue.emplace_back(&items[i], &out[i]);
      else
        out[i] = items[i];
    }
  } else if (from.is_object()) {
    const auto& members = from.as_object();
    to = Tree(std::remove_cvref_t<decltype(members)>{});
    auto& out = to.as_object();
    reserve_members(out, members.size());  // slots are addressed while the object grows
    for (const auto& member : members) {
      Tree& slot = append_member(out, member_key(member));
      if (is_filled_container(member_value(member)))
        queue.emplace_back(&member_value(member), &slot);
      else
        slot = member_value(member);
    }
  } else {
    to = Tree();
    switch (from.kind()) {
      case Kind::Bool: to = Tree(from.as_bool()); break;
      case Kind::Number: to = Tree(from.as_number()); break;
      case Kind::String: to = Tree(from.as_string()); break;
      default: break;
    }
  }
}

template <class Tree>
void deep_copy(const Tree& from, Tree& to) {
  std::vector<std::pair<const Tree*, Tree*>> queue;
  copy_shallow(from, to, queue);
  while (!queue.empty()) {
    auto [source, target] = queue.back();
    queue.pop_back();
    copy_shallow(*source, *target, queue);
  }
}

// Equal kinds and scalars, arrays element by element, objects member by member in their
// stored order (keys and values).
template <class Tree>
bool deep_equal(const Tree& a, const Tree& b) {
  std::vector<std::pair<const Tree*, const Tree*>> pending{{&a, &b}};
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    if (x->kind() != y->kind()) return false;
    switch (x->kind()) {
      case Kind::Null: break;
      case Kind::Bool:
        if (x->as_bool() != y->as_bool()) return false;
        break;
      case Kind::Number:
        if (!(x->as_number() == y->as_number())) return false;
        break;
      case Kind::String:
        if (x->as_string() != y->as_string()) return false;
        break;
      case Kind::Array: {
        const auto& xs = x->as_array();
        const auto& ys = y->as_array();
        if (xs.size() != ys.size()) return false;
        for (std::size_t i = 0; i < xs.size(); ++i) pending.emplace_back(&xs[i], &ys[i]);
        break;
      }
      case Kind::Object: {
        const auto& xs = x->as_object();
        const auto& ys = y->as_object();
        if (xs.size() != ys.size()) return false;
        for (auto xi = xs.begin(), yi = ys.begin(); xi != xs.end(); ++xi, ++yi) {
          if (member_key(*xi) != member_key(*yi)) return false;
          pending.emplace_back(&member_value(*xi), &member_value(*yi));
        }
        break;
      }
    }
  }
  return true;
}

}  // namespace qo::json::tree
