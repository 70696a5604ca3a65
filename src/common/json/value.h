#pragma once
// The JSON value tree: each object holds one member per key, ordered by the unsigned bytes of
// the key (a key read twice keeps its last value). Destruction, copy and comparison work with
// an explicit stack, so trees deeper than any reader allows stay safe.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/fwd.h"
#include "common/json/number.h"
#include "common/json/object.h"

namespace qo::json {

using Array = std::vector<Value>;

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
  Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
  Value(std::string_view s) : kind_(Kind::String), string_(s) {}
  Value(const char* s) : kind_(Kind::String), string_(s) {}
  Value(Array a) : kind_(Kind::Array), array_(std::move(a)) {}
  Value(Object o) : kind_(Kind::Object), object_(std::move(o)) {}

  Value(const Value& other);
  Value(Value&& other) noexcept : kind_(Kind::Null) { steal(other); }
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept {
    if (kind_ != Kind::Null) return move_over(other);
    steal(other);  // nothing of ours can hold `other`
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
  const std::string& as_string() const {
    if (kind_ != Kind::String) wrong_kind("a string");
    return string_;
  }
  std::string& as_string() {
    if (kind_ != Kind::String) wrong_kind("a string");
    return string_;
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
  [[noreturn]] static void wrong_kind(const char* wanted);
  void release() noexcept;
  void release_children() noexcept;
  // Moves other's payload into this (which holds nothing) and leaves other null. Scalars are
  // copied here; strings and containers move out of line.
  void steal(Value& other) noexcept {
    kind_ = other.kind_;
    if (kind_ == Kind::Bool)
      bool_ = other.bool_;
    else if (kind_ == Kind::Number)
      number_ = other.number_;
    else if (kind_ != Kind::Null)
      steal_payload(other);
    other.kind_ = Kind::Null;
  }
  void steal_payload(Value& other) noexcept;
  Value& move_over(Value& other) noexcept;

  Kind kind_;
  union {
    bool bool_;
    Number number_;
    std::string string_;
    Array array_;
    Object object_;
  };
};

// Deep equality; numbers equal only within one kind, object order never counts.
bool operator==(const Value& a, const Value& b);

struct Object::Member {
  std::string key;
  Value value;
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

}  // namespace qo::json
