#include "common/json/content.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/internal_fault.h"
#include "common/json/tree_walks.h"
#include "common/json/value.h"

namespace qo::json {

void Content::wrong_kind(const char* wanted) {
  throw InternalFault(std::string("buffered JSON content is not ") + wanted);
}

// Owned strings and lists are freed; borrowed ones (capacity 0) belong to an arena and are
// left without a walk.
void Content::release() noexcept {
  switch (kind_) {
    case Kind::String: string_.~String(); break;
    case Kind::Array:
      if (items_.capacity() != 0) {
        if (!items_.empty()) release_children();
        items_.~List();
      }
      break;
    case Kind::Object:
      if (entries_.capacity() != 0) {
        if (!entries_.empty()) release_children();
        entries_.~List();
      }
      break;
    default: break;
  }
  kind_ = Kind::Null;
}

// Shallow trees are destroyed by plain recursion; beyond a depth budget the children are taken
// apart with an explicit stack.
void Content::release_children() noexcept {
  const tree::ReleaseDepth nesting;
  if (!nesting.within_budget() && tree::has_nested_children(*this)) tree::dismantle(*this);
  // Children go last to first: lists are allocated before their children, so this frees memory
  // in the reverse order it was taken, which the allocator merges most cheaply.
  if (kind_ == Kind::Array) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if (it->kind_ >= Kind::String) it->release();
    items_.clear();
  } else {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->value.kind_ >= Kind::String) it->value.release();
    entries_.clear();
  }
}

Content::Content(const Content& other) : kind_(Kind::Null) {
  tree::deep_copy(other, *this);
}

Content& Content::operator=(const Content& other) {
  if (this != &other) {
    Content copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void Content::replace(Content& other) noexcept {
  Content moved(std::move(other));  // `other` may live inside this tree
  release();
  kind_ = moved.kind_;
  take_payload(moved);
}

bool operator==(const Content& a, const Content& b) { return tree::deep_equal(a, b); }

namespace {

template <class Tree>
Tree scalar_copy(const auto& from) {
  switch (from.kind()) {
    case Kind::Bool: return Tree(from.as_bool());
    case Kind::Number: return Tree(from.as_number());
    case Kind::String: return Tree(from.as_string());
    default: return Tree();
  }
}

// Fills `to` from `from` one level at a time through an explicit queue.
template <class From, class To, class Shallow>
void convert_iteratively(const From& from, To& to, Shallow shallow) {
  std::vector<std::pair<const From*, To*>> queue;
  shallow(from, to, queue);
  while (!queue.empty()) {
    auto [source, target] = queue.back();
    queue.pop_back();
    shallow(*source, *target, queue);
  }
}

// The positions of the entries that make up a value-tree object, in key order: of a key given
// more than once, its last entry.
std::vector<std::size_t> last_entry_of_each_key(const Entries& entries) {
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries[a].key < entries[b].key; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (i + 1 == order.size() || entries[order[i]].key != entries[order[i + 1]].key) order[kept++] = order[i];
  order.resize(kept);
  return order;
}

void content_to_value_level(const Content& from, Value& to,
                            std::vector<std::pair<const Content*, Value*>>& queue) {
  if (from.is_array()) {
    const Items& items = from.as_array();
    to = Value(Array(items.size()));
    Array& out = to.as_array();
    for (std::size_t i = 0; i < items.size(); ++i) queue.emplace_back(&items[i], &out[i]);
  } else if (from.is_object()) {
    const Entries& entries = from.as_object();
    const std::vector<std::size_t> kept = last_entry_of_each_key(entries);
    to = Value(Object{});
    Object& out = to.as_object();
    out.reserve(kept.size());  // slots are addressed while the object grows
    for (const std::size_t i : kept) queue.emplace_back(&entries[i].value, &out[entries[i].key]);
  } else {
    to = scalar_copy<Value>(from);
  }
}

void value_to_content_level(const Value& from, Content& to,
                            std::vector<std::pair<const Value*, Content*>>& queue) {
  if (from.is_array()) {
    const Array& items = from.as_array();
    to = Content(Items(items.size()));
    Items& out = to.as_array();
    for (std::size_t i = 0; i < items.size(); ++i) queue.emplace_back(&items[i], &out[i]);
  } else if (from.is_object()) {
    const Object& members = from.as_object();
    to = Content(Entries(members.size()));
    Entries& out = to.as_object();
    std::size_t i = 0;
    for (const auto& [key, member] : members) {
      out[i].key = key;
      queue.emplace_back(&member, &out[i].value);
      ++i;
    }
  } else {
    to = scalar_copy<Content>(from);
  }
}

}  // namespace

Value to_value(const Content& content) {
  Value out;
  convert_iteratively(content, out, content_to_value_level);
  return out;
}

Value to_value(Content&& content) {
  Content owned(std::move(content));
  return to_value(static_cast<const Content&>(owned));
}

Content to_content(const Value& value) {
  Content out;
  convert_iteratively(value, out, value_to_content_level);
  return out;
}

}  // namespace qo::json
