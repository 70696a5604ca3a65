#pragma once
// The JSON value tree: each object holds one member per key, ordered by the unsigned bytes of
// the key (a key read twice keeps its last value). A node is 24 bytes: its kind and a boolean,
// a number, a string or a list. Nodes built by code own their strings and lists; a tree read
// from text lives in an arena and is handed out only as a ValueTree, read-only. Copying a node
// always gives an owned tree; moving keeps what it had. Destruction, copy and comparison work
// with an explicit stack, so trees deeper than any reader allows stay safe.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/json/arena.h"
#include "common/json/fwd.h"
#include "common/json/number.h"
#include "common/json/object.h"
#include "common/json/tree_list.h"
#include "common/json/tree_string.h"

namespace qo::json {

using Array = List<Value>;

class Value {
 public:
  Value() noexcept : kind_(Kind::Null) {}
  Value(std::nullptr_t) noexcept : kind_(Kind::Null) {}
  Value(bool b) noexcept : kind_(Kind::Bool), bool_(b) {}
  Value(Number n) noexcept : kind_(Kind::Number), number_(n) {}
  Value(double f) noexcept : Value(Number::from_f64(f)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T n) noexcept
      : Value(std::is_signed_v<T> ? Number::from_i64(static_cast<std::int64_t>(n))
                                  : Number::from_u64(static_cast<std::uint64_t>(n))) {}
  Value(String s) noexcept : kind_(Kind::String), string_(std::move(s)) {}
  Value(const std::string& s) : kind_(Kind::String), string_(s) {}
  Value(std::string_view s) : kind_(Kind::String), string_(s) {}
  Value(const char* s) : kind_(Kind::String), string_(s) {}
  Value(Array a) noexcept : kind_(Kind::Array), array_(std::move(a)) {}
  Value(Object o) noexcept : kind_(Kind::Object), object_(std::move(o)) {}

  Value(const Value& other);
  Value(Value&& other) noexcept { relocate_from(other); }
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept {
    if (kind_ != Kind::Null) return move_over(other);
    relocate_from(other);  // nothing of ours can hold `other`
    return *this;
  }
  ~Value() {
    if (kind_ >= Kind::String) release();  // null, booleans and numbers own nothing
  }

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_bool() const { return kind_ == Kind::Bool; }
  bool is_number() const { return kind_ == Kind::Number; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }

  // Accessors throw InternalFault when the kind does not match.
  bool as_bool() const {
    if (kind_ != Kind::Bool) wrong_kind("a boolean");
    return bool_;
  }
  const Number& as_number() const {
    if (kind_ != Kind::Number) wrong_kind("a number");
    return number_;
  }
  // A string is changed by assigning a new node.
  std::string_view as_string() const {
    if (kind_ != Kind::String) wrong_kind("a string");
    return string_.view();
  }
  const Array& as_array() const {
    if (kind_ != Kind::Array) wrong_kind("an array");
    return array_;
  }
  Array& as_array() {
    if (kind_ != Kind::Array) wrong_kind("an array");
    return array_;
  }
  const Object& as_object() const {
    if (kind_ != Kind::Object) wrong_kind("an object");
    return object_;
  }
  Object& as_object() {
    if (kind_ != Kind::Object) wrong_kind("an object");
    return object_;
  }

  // The member under `key` of an object, or nullptr (also when this is not an object).
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);

 private:
  friend struct ValueTreeBuilder;  // fills null nodes in place

  [[noreturn]] static void wrong_kind(const char* wanted);
  void release() noexcept;
  void release_children() noexcept;
  // Takes other's node by its bytes, which every payload allows, and leaves other null.
  void relocate_from(Value& other) noexcept {
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(Value));
    other.kind_ = Kind::Null;
  }
  Value& move_over(Value& other) noexcept;

  Kind kind_;
  union {
    bool bool_;
    Number number_;
    String string_;
    Array array_;
    Object object_;
  };
};

static_assert(sizeof(Value) == 24);

// Deep equality; numbers equal only within one kind, object order never counts.
bool operator==(const Value& a, const Value& b);

struct Object::Member {
  String key;
  Value value;
};

// A value tree read from text: the root and the arena that holds every node below it. Move
// only; the nodes are reachable only read-only, so none can outlive the arena. A caller that
// needs a tree it can change copies the root (`Value v = tree.root();`).
class ValueTree {
 public:
  ValueTree(Arena arena, Value root) noexcept : arena_(std::move(arena)), root_(std::move(root)) {}
  ValueTree(ValueTree&&) noexcept = default;
  ValueTree& operator=(ValueTree&& other) noexcept {
    root_ = std::move(other.root_);  // before the arena it borrows from goes
    arena_ = std::move(other.arena_);
    return *this;
  }

  const Value& root() const noexcept { return root_; }
  const Value& operator*() const noexcept { return root_; }
  const Value* operator->() const noexcept { return &root_; }
  operator const Value&() const noexcept { return root_; }

 private:
  Arena arena_;
  Value root_;  // destroyed before the arena
};

inline Object::iterator Object::begin() noexcept { return iterator(members_.data()); }
inline Object::iterator Object::end() noexcept { return iterator(members_.data() + members_.size()); }
inline Object::const_iterator Object::begin() const noexcept { return const_iterator(members_.data()); }
inline Object::const_iterator Object::end() const noexcept {
  return const_iterator(members_.data() + members_.size());
}
inline Object::const_iterator Object::cbegin() const noexcept { return begin(); }
inline Object::const_iterator Object::cend() const noexcept { return end(); }
inline std::size_t Object::size() const noexcept { return members_.size(); }
inline bool Object::empty() const noexcept { return members_.empty(); }
inline Object::iterator Object::at_index(std::size_t index) noexcept {
  return iterator(members_.data() + index);
}
template <std::same_as<String> Key>
std::pair<Object::iterator, bool> Object::emplace(Key&& key, Value value) {
  return emplace_key(std::move(key), std::move(value));
}

}  // namespace qo::json
