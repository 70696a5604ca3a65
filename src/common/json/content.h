#pragma once
// Buffered content, also called the ordered tree: a JSON value whose objects keep their members
// as a list in the order they were read, repeated keys included. Numbers keep their kind.
// Destruction and copy work with an explicit stack, so deep trees stay safe.
#include <concepts>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/fwd.h"
#include "common/json/number.h"

namespace qo::json {

using Items = std::vector<Content>;
using Entries = std::vector<Entry>;

class Content {
 public:
  Content() noexcept : kind_(Kind::Null) {}
  Content(std::nullptr_t) noexcept : kind_(Kind::Null) {}
  Content(bool b) noexcept : kind_(Kind::Bool), bool_(b) {}
  Content(Number n) noexcept : kind_(Kind::Number), number_(n) {}
  Content(double f) noexcept : Content(Number::from_f64(f)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Content(T n) noexcept
      : Content(std::is_signed_v<T> ? Number::from_i64(static_cast<std::int64_t>(n))
                                    : Number::from_u64(static_cast<std::uint64_t>(n))) {}
  Content(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
  Content(std::string_view s) : kind_(Kind::String), string_(s) {}
  Content(const char* s) : kind_(Kind::String), string_(s) {}
  Content(Items items) : kind_(Kind::Array), items_(std::move(items)) {}
  Content(Entries entries) : kind_(Kind::Object), entries_(std::move(entries)) {}

  Content(const Content& other);
  Content(Content&& other) noexcept : kind_(other.kind_) { take_payload(other); }
  Content& operator=(const Content& other);
  Content& operator=(Content&& other) noexcept {
    if (kind_ == Kind::Null) {  // nothing of ours can hold `other`
      kind_ = other.kind_;
      take_payload(other);
    } else if (this != &other) {
      replace(other);
    }
    return *this;
  }
  ~Content() {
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
  const Items& as_array() const {
    if (kind_ != Kind::Array) wrong_kind("an array");
    return items_;
  }
  Items& as_array() {
    if (kind_ != Kind::Array) wrong_kind("an array");
    return items_;
  }
  const Entries& as_object() const {
    if (kind_ != Kind::Object) wrong_kind("an object");
    return entries_;
  }
  Entries& as_object() {
    if (kind_ != Kind::Object) wrong_kind("an object");
    return entries_;
  }

 private:
  [[noreturn]] static void wrong_kind(const char* wanted);
  void release() noexcept;
  void release_children() noexcept;
  void replace(Content& other) noexcept;
  // Moves the payload of `other` (of kind kind_) into this object's unused storage and leaves
  // `other` null. Moves are frequent while trees are built, so this stays inline.
  void take_payload(Content& other) noexcept {
    switch (kind_) {
      case Kind::String:
        new (&string_) std::string(std::move(other.string_));
        other.string_.~basic_string();
        break;
      case Kind::Array:
        new (&items_) Items(std::move(other.items_));
        other.items_.~vector();
        break;
      case Kind::Object:
        new (&entries_) Entries(std::move(other.entries_));
        other.entries_.~vector();
        break;
      case Kind::Number: new (&number_) Number(other.number_); break;
      case Kind::Bool: bool_ = other.bool_; break;
      case Kind::Null: break;
    }
    other.kind_ = Kind::Null;
  }

  Kind kind_;
  union {
    bool bool_;
    Number number_;
    std::string string_;
    Items items_;
    Entries entries_;
  };
};

struct Entry {
  std::string key;
  Content value;
};

// Deep equality in stored order (repeated keys and their order count); numbers by kind.
bool operator==(const Content& a, const Content& b);

// The value tree of `content`: a repeated key keeps its last value.
Value to_value(const Content& content);
Value to_value(Content&& content);
// Buffered content of `value`, objects in the tree's key order.
Content to_content(const Value& value);

}  // namespace qo::json
