#pragma once
// The members of a JSON object in the value tree: one list sorted by the unsigned bytes of the
// key, each key once. Lookups search the list; an insert whose key sorts after the last member
// appends. Iteration gives pairs of references whose `first` (the key) is read-only and whose
// `second` is the value, so `for (const auto& [key, value] : object)` reads like a map.
// Include common/json/value.h, which completes the member type.
#include <compare>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/json/fwd.h"
#include "common/json/tree_list.h"
#include "common/json/tree_string.h"

namespace qo::json {

class Object {
 public:
  // One stored member; also the unit of bulk construction (from_members).
  struct Member;

  template <bool Const>
  class Iterator;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;
  using key_type = String;
  using mapped_type = Value;
  using size_type = std::size_t;
  using reference = std::pair<const String&, Value&>;
  using const_reference = std::pair<const String&, const Value&>;

  Object() noexcept = default;
  // Like a map's list construction: a key given twice keeps its first value.
  Object(std::initializer_list<Member> members);

  // An object of `members` in any order, moved out of the span; a key
  // given twice keeps its last value. Sorting is stable, so building costs n log n at most.
  static Object from_members(std::span<Member> members);

  iterator begin() noexcept;
  iterator end() noexcept;
  const_iterator begin() const noexcept;
  const_iterator end() const noexcept;
  const_iterator cbegin() const noexcept;
  const_iterator cend() const noexcept;

  std::size_t size() const noexcept;
  bool empty() const noexcept;
  void clear() noexcept;
  void reserve(std::size_t count);

  iterator find(std::string_view key);
  const_iterator find(std::string_view key) const;
  bool contains(std::string_view key) const;
  std::size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }
  // The value under `key`; a missing key is a programming fault (InternalFault).
  Value& at(std::string_view key);
  const Value& at(std::string_view key) const;
  // The value under `key`, inserted as null when missing.
  Value& operator[](std::string_view key);

  // Inserts when `key` is missing; otherwise leaves the member as it is. A key given as a
  // String rvalue is moved into the object.
  std::pair<iterator, bool> emplace(std::string_view key, Value value);
  template <std::same_as<String> Key>
  std::pair<iterator, bool> emplace(Key&& key, Value value);
  std::pair<iterator, bool> try_emplace(std::string_view key);
  std::pair<iterator, bool> insert(Member member);
  // Inserts when `key` is missing; otherwise replaces its value.
  std::pair<iterator, bool> insert_or_assign(std::string_view key, Value value);
  // The hint is not needed: an insert at the end is found without it.
  iterator emplace_hint(const_iterator, std::string_view key, Value value);

  std::size_t erase(std::string_view key);
  iterator erase(const_iterator position);

  friend bool operator==(const Object& a, const Object& b);

 private:
  friend class Value;
  friend struct ValueTreePlacement;
  // Members already sorted by key, each key once.
  explicit Object(List<Member> sorted) noexcept : members_(std::move(sorted)) {}
  // Fills `order` (room for one position per member) with the positions of `members` in key
  // order, a repeated key at its last position only; returns how many positions it kept.
  static std::size_t key_order(std::span<const Member> members, std::size_t* order);
  class Positions;

  struct Slot {
    std::size_t index;
    bool found;
  };
  // Where `key` is or would be inserted.
  Slot locate(std::string_view key) const;
  // The member under `key`, for lookups: `index` counts only when `found`.
  Slot search(std::string_view key) const noexcept;
  std::pair<iterator, bool> emplace_key(String&& key, Value&& value);
  iterator insert_at(std::size_t index, String&& key, Value&& value);
  iterator at_index(std::size_t index) noexcept;

  List<Member> members_;
};

// Room for one position per member, for key_order: on the stack for the few members most
// objects have, on the heap beyond.
class Object::Positions {
 public:
  explicit Positions(std::size_t count) : data_(count > kOnStack ? new std::size_t[count] : on_stack_) {}
  Positions(const Positions&) = delete;
  Positions& operator=(const Positions&) = delete;
  ~Positions() {
    if (data_ != on_stack_) delete[] data_;
  }
  std::size_t* data() noexcept { return data_; }

  static constexpr std::size_t kOnStack = 64;

 private:
  std::size_t on_stack_[kOnStack];
  std::size_t* data_;
};

// Random access over the members; dereferencing gives a pair of references (key read-only).
template <bool Const>
class Object::Iterator {
  using Stored = std::conditional_t<Const, const Member, Member>;

 public:
  using value_type = std::pair<String, Value>;
  using reference = std::conditional_t<Const, const_reference, Object::reference>;
  using difference_type = std::ptrdiff_t;
  // The pair of references lives in the proxy, so `it->second` works like a pointer.
  struct pointer {
    reference ref;
    const reference* operator->() const noexcept { return &ref; }
  };
  // Dereferencing gives a proxy, not a reference, so the classic category is input.
  using iterator_category = std::input_iterator_tag;

  Iterator() noexcept = default;
  explicit Iterator(Stored* at) noexcept : at_(at) {}
  template <bool OtherConst>
    requires(Const && !OtherConst)
  Iterator(const Iterator<OtherConst>& other) noexcept : at_(other.at_) {}

  reference operator*() const noexcept { return reference(at_->key, at_->value); }
  pointer operator->() const noexcept { return pointer{**this}; }
  reference operator[](difference_type n) const noexcept { return *(*this + n); }

  Iterator& operator++() noexcept { ++at_; return *this; }
  Iterator operator++(int) noexcept { Iterator old = *this; ++at_; return old; }
  Iterator& operator--() noexcept { --at_; return *this; }
  Iterator operator--(int) noexcept { Iterator old = *this; --at_; return old; }
  Iterator& operator+=(difference_type n) noexcept { at_ += n; return *this; }
  Iterator& operator-=(difference_type n) noexcept { at_ -= n; return *this; }
  friend Iterator operator+(Iterator it, difference_type n) noexcept { return it += n; }
  friend Iterator operator+(difference_type n, Iterator it) noexcept { return it += n; }
  friend Iterator operator-(Iterator it, difference_type n) noexcept { return it -= n; }
  friend difference_type operator-(const Iterator& a, const Iterator& b) noexcept { return a.at_ - b.at_; }
  friend bool operator==(const Iterator& a, const Iterator& b) noexcept { return a.at_ == b.at_; }
  friend auto operator<=>(const Iterator& a, const Iterator& b) noexcept { return a.at_ <=> b.at_; }

 private:
  friend class Object;
  friend class Iterator<!Const>;
  Stored* at_ = nullptr;
};

}  // namespace qo::json
