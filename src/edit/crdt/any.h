#pragma once
// `Any`, the plain value of the editing document: what maps, arrays, embeds and formatting
// attributes hold when they hold no shared map or text. A plain map is one value and never reads
// as a shared map.
//
// Values nest without limit, so destroying, copying and comparing one walk it with a work list of
// their own instead of recursing once per level.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qo::crdt {

class Any;
class AnyMap;
using AnyArray = std::vector<Any>;

class Any {
 public:
  enum class Kind : std::uint8_t { Null, Undefined, Boolean, Number, Integer, Text, Bytes, Array, Map };

  Any() noexcept {}  // null
  Any(std::nullptr_t) noexcept {}  // NOLINT: null reads naturally as a value
  static Any undefined();
  static Any boolean(bool value);
  static Any number(double value);
  static Any integer(std::int64_t value);
  static Any text(std::string value);
  static Any bytes(std::vector<std::uint8_t> value);
  static Any array(AnyArray items);
  static Any map(AnyMap entries);

  Any(const Any& other);
  Any(Any&& other) noexcept : kind_(other.kind_), payload_(other.payload_) {
    other.kind_ = Kind::Null;
  }
  Any& operator=(const Any& other);
  Any& operator=(Any&& other) noexcept;
  ~Any() {
    if (kind_ >= Kind::Text) release();  // scalars own nothing
  }

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is(Kind kind) const { return kind_ == kind; }

  // The accessors throw the internal-fault exception when the value is of another kind.
  bool as_boolean() const;
  double as_number() const;
  std::int64_t as_integer() const;
  const std::string& as_text() const;
  const std::vector<std::uint8_t>& as_bytes() const;
  const AnyArray& as_array() const;
  AnyArray& as_array();
  const AnyMap& as_map() const;
  AnyMap& as_map();

  // Null when the value is of another kind.
  const std::string* if_text() const { return kind_ == Kind::Text ? payload_.text : nullptr; }
  const std::vector<std::uint8_t>* if_bytes() const {
    return kind_ == Kind::Bytes ? payload_.bytes : nullptr;
  }
  const AnyArray* if_array() const { return kind_ == Kind::Array ? payload_.array : nullptr; }
  const AnyMap* if_map() const { return kind_ == Kind::Map ? payload_.map : nullptr; }

  // Same kind and equal content: numbers as doubles (NaN is unequal to everything), an integer
  // never equal to a number, arrays element by element, maps entry by entry.
  friend bool operator==(const Any& a, const Any& b);

 private:
  union Payload {
    bool boolean;
    double number;
    std::int64_t integer;
    std::string* text;
    std::vector<std::uint8_t>* bytes;
    AnyArray* array;
    AnyMap* map;
  };

  void release() noexcept;
  bool has_nested_containers() const noexcept;  // arrays and maps only
  void move_children_to(std::vector<Any>& pending) noexcept;
  friend void copy_into(Any& target, const Any& source);

  Kind kind_ = Kind::Null;
  Payload payload_{.integer = 0};
};

// Equality as above, except that a NaN equals a NaN: used where a listing must not depend on
// how equal content came to be (merging runs that carry the same attributes).
bool equal_with_nan(const Any& a, const Any& b);

// A map of plain values: text keys, each at most once, kept in ascending byte order of the keys.
class AnyMap {
 public:
  struct Entry {
    std::string key;
    Any value;
  };

  AnyMap() = default;
  // A key given twice keeps its later value.
  AnyMap(std::initializer_list<std::pair<std::string_view, Any>> entries);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Any* find(std::string_view key) const;
  Any* find(std::string_view key);
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // Adds the key or replaces its value.
  void set(std::string key, Any value);
  bool erase(std::string_view key);
  void reserve(std::size_t count) { entries_.reserve(count); }

  std::span<const Entry> entries() const { return entries_; }
  std::span<Entry> entries() { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend bool operator==(const AnyMap& a, const AnyMap& b);

 private:
  std::vector<Entry>::iterator lower_bound(std::string_view key);
  std::vector<Entry>::const_iterator lower_bound(std::string_view key) const;
  friend void copy_into(Any& target, const Any& source);

  std::vector<Entry> entries_;
};

}  // namespace qo::crdt
