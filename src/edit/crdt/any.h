#pragma once
// `Any`, the plain value of the editing document: what maps, arrays, embeds and formatting
// attributes hold when they hold no shared map or text. A plain map is one value and never reads
// as a shared map.
//
// A value is 24 bytes: its kind and a boolean, a number, a text or a list. It is built from the
// JSON tree's own parts: a text of up to 15 bytes is held inline and a longer one in one block,
// the elements of an array or the entries of a map sit in one block of their own, so the values
// seeding writes by the hundred thousand mostly take no allocation or one. Elements move by
// their bytes, which no part of a value forbids.
//
// Values nest without limit, so destroying, copying and comparing one walk it with a work list of
// their own instead of recursing once per level.
//
// A value may also be held: its texts, elements and entries live in an arena (see
// value_arena.h) and destroying it frees nothing, so a whole tree of them goes with the arena at
// once. Copying a held value gives an ordinary one; moving keeps it held.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/tree_list.h"
#include "common/json/tree_string.h"

namespace qo::json {
class Arena;
}

namespace qo::crdt {

class Any;
using AnyArray = json::List<Any>;
using AnyText = json::String;

// A map of plain values: text keys, each at most once, kept in ascending byte order of the keys.
class AnyMap {
 public:
  struct Entry;

  AnyMap() noexcept = default;
  // A key given twice keeps its later value.
  AnyMap(std::initializer_list<std::pair<std::string_view, Any>> entries);
  // A map over entries whose keys are already unique and ascending. Borrowed entries stay where
  // they are: the map reads them in place and copies them before it is first changed.
  static AnyMap over(json::List<Entry> entries) noexcept;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Any* find(std::string_view key) const;
  Any* find(std::string_view key);
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // Adds the key or replaces its value.
  void set(std::string_view key, Any value);
  bool erase(std::string_view key);
  void reserve(std::size_t count) {
    own_entries();
    entries_.reserve(count);
  }

  inline std::span<const Entry> entries() const;
  inline std::span<Entry> entries();
  inline const Entry* begin() const;
  inline const Entry* end() const;

  friend bool operator==(const AnyMap& a, const AnyMap& b);

 private:
  friend class Any;
  friend void copy_into(Any& target, const Any& source);
  // The first entry whose key is not below `key`.
  std::size_t lower_bound(std::string_view key) const;
  // A map sharing the entries of another (see over) takes an array of its own before it is
  // changed, so the one it shares stays as it is.
  void own_entries() {
    if (entries_.is_borrowed()) entries_.reserve(entries_.size());
  }

  json::List<Entry> entries_;
};

class Any {
 public:
  enum class Kind : std::uint8_t { Null, Undefined, Boolean, Number, Integer, Text, Bytes, Array, Map };

  Any() noexcept {}  // null
  Any(std::nullptr_t) noexcept {}  // NOLINT: null reads naturally as a value
  static Any undefined();
  static Any boolean(bool value);
  static Any number(double value);
  static Any integer(std::int64_t value);
  static Any text(std::string_view value);
  static Any bytes(std::vector<std::uint8_t> value);
  static Any array(AnyArray items);
  static Any map(AnyMap entries);

  Any(const Any& other);
  Any(Any&& other) noexcept { relocate_from(other); }
  Any& operator=(const Any& other);
  Any& operator=(Any&& other) noexcept;
  ~Any() {
    if (kind_ >= Kind::Text && !held_) release();  // scalars and held values own nothing
  }

  Kind kind() const { return kind_; }
  // Whether the value's storage belongs to an arena (or, for bytes, to the document holding it).
  bool is_held() const { return held_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is(Kind kind) const { return kind_ == kind; }

  // The accessors throw the internal-fault exception when the value is of another kind.
  bool as_boolean() const;
  double as_number() const;
  std::int64_t as_integer() const;
  std::string_view as_text() const;
  const std::vector<std::uint8_t>& as_bytes() const;
  const AnyArray& as_array() const;
  AnyArray& as_array();
  const AnyMap& as_map() const;
  AnyMap& as_map();

  // Null when the value is of another kind.
  const AnyText* if_text() const { return kind_ == Kind::Text ? &text_ : nullptr; }
  const std::vector<std::uint8_t>* if_bytes() const { return kind_ == Kind::Bytes ? bytes_ : nullptr; }
  const AnyArray* if_array() const { return kind_ == Kind::Array ? &array_ : nullptr; }
  const AnyMap* if_map() const { return kind_ == Kind::Map ? &map_ : nullptr; }

  // Same kind and equal content: numbers as doubles (NaN is unequal to everything), an integer
  // never equal to a number, arrays element by element, maps entry by entry.
  friend bool operator==(const Any& a, const Any& b);

 private:
  void release() noexcept;
  // Takes other's value by its bytes and leaves other null.
  void relocate_from(Any& other) noexcept {
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(Any));
    other.kind_ = Kind::Null;
  }
  bool has_nested_containers() const noexcept;  // arrays and maps only
  void move_children_to(std::vector<Any>& pending) noexcept;
  friend void copy_into(Any& target, const Any& source);
  friend class ValueHolder;

  Kind kind_ = Kind::Null;
  bool held_ = false;
  union {
    bool boolean_;
    double number_;
    std::int64_t integer_;
    AnyText text_;
    std::vector<std::uint8_t>* bytes_;
    AnyArray array_;
    AnyMap map_;
  };
};

static_assert(sizeof(Any) == 24);

struct AnyMap::Entry {
  AnyText key;
  Any value;
};

inline std::span<const AnyMap::Entry> AnyMap::entries() const { return {entries_.data(), entries_.size()}; }
inline std::span<AnyMap::Entry> AnyMap::entries() {
  own_entries();
  return {entries_.data(), entries_.size()};
}
inline const AnyMap::Entry* AnyMap::begin() const { return entries_.begin(); }
inline const AnyMap::Entry* AnyMap::end() const { return entries_.end(); }

// Equality as above, except that a NaN equals a NaN: used where a listing must not depend on
// how equal content came to be (merging runs that carry the same attributes).
bool equal_with_nan(const Any& a, const Any& b);

}  // namespace qo::crdt
