#pragma once
// Buffered content, also called the ordered tree: a JSON value whose objects keep their members
// as a list in the order they were read, repeated keys included. Numbers keep their kind.
//
// A node is 24 bytes. Its strings and lists either are its own (on the heap) or borrow the
// arena of a tree read from text; copying always gives an owned tree, moving keeps what the
// payload had, and destroying frees only what is owned (a borrowed list is not walked).
// Destruction and copy of owned trees work with an explicit stack, so deep trees stay safe.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "common/json/arena.h"
#include "common/json/fwd.h"
#include "common/json/number.h"
#include "common/json/tree_list.h"
#include "common/json/tree_string.h"

namespace qo::json {

using Items = List<Content>;
using Entries = List<Entry>;

class Content {
 public:
  Content() noexcept : kind_(Kind::Null) {}
  Content(std::nullptr_t) noexcept : kind_(Kind::Null) {}
  Content(bool b) noexcept : kind_(Kind::Bool), bool_(b) {}
  // The number is copied field by field: one just read is mostly still being stored, and a
  // single wide load of it would wait for those stores.
  Content(Number n) noexcept : kind_(Kind::Number) {
    new (&number_) Number;
    number_.kind = n.kind;
    std::memcpy(&number_.u, &n.u, sizeof n.u);
  }
  Content(double f) noexcept : Content(Number::from_f64(f)) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Content(T n) noexcept
      : Content(std::is_signed_v<T> ? Number::from_i64(static_cast<std::int64_t>(n))
                                    : Number::from_u64(static_cast<std::uint64_t>(n))) {}
  Content(String s) noexcept : kind_(Kind::String), string_(std::move(s)) {}
  // A string whose text, when longer than the inline size, is held in `arena`.
  Content(Arena& arena, std::string_view s) : kind_(Kind::String), string_(arena, s) {}
  Content(std::string_view s) : kind_(Kind::String), string_(s) {}
  Content(const std::string& s) : kind_(Kind::String), string_(s) {}
  Content(const char* s) : kind_(Kind::String), string_(s) {}
  Content(Items items) noexcept : kind_(Kind::Array), items_(std::move(items)) {}
  Content(Entries entries) noexcept : kind_(Kind::Object), entries_(std::move(entries)) {}

  Content(const Content& other);
  Content(Content&& other) noexcept : kind_(other.kind_) { take_payload(other); }
  Content& operator=(const Content& other);
  Content& operator=(Content&& other) noexcept {
    if (kind_ < Kind::String) {  // nothing of ours can hold `other`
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

  // Accessors throw InternalFault when the kind does not match. A string is replaced by
  // assigning a new node.
  bool as_bool() const {
    if (kind_ != Kind::Bool) wrong_kind("a boolean");
    return bool_;
  }
  const Number& as_number() const {
    if (kind_ != Kind::Number) wrong_kind("a number");
    return number_;
  }
  std::string_view as_string() const {
    if (kind_ != Kind::String) wrong_kind("a string");
    return string_.view();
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
  friend class ContentBuilder;  // reads numbers into null nodes in place
  [[noreturn]] static void wrong_kind(const char* wanted);
  void release() noexcept;
  void release_children() noexcept;
  void replace(Content& other) noexcept;
  // Moves the payload of `other` (of kind kind_) into this object's unused storage and leaves
  // `other` null. Numbers, strings and lists move by their bytes; moves are frequent while
  // trees are built, so this stays inline.
  void take_payload(Content& other) noexcept {
    if (kind_ == Kind::Bool)
      bool_ = other.bool_;
    else if (kind_ != Kind::Null)
      std::memcpy(static_cast<void*>(&payload_), static_cast<const void*>(&other.payload_), sizeof payload_);
    other.kind_ = Kind::Null;
  }

  Kind kind_;
  union {
    bool bool_;
    Number number_;
    String string_;
    Items items_;
    Entries entries_;
    struct {
      alignas(8) unsigned char bytes[16];
    } payload_;
  };
};

static_assert(sizeof(Content) == 24);

struct Entry {
  String key;
  Content value;
};

// Buffered content read from text: the root node and the arena that holds every string and
// list below it. Only read access is given, so no node can outlive the arena; copy the root
// (`Content c = tree.root();`) for an owned tree that may change.
class ContentTree {
 public:
  ContentTree() = default;
  // `root`, whose payload may borrow from `arena`.
  ContentTree(Arena arena, Content root) noexcept : arena_(std::move(arena)), root_(std::move(root)) {}
  ContentTree(ContentTree&&) noexcept = default;
  ContentTree& operator=(ContentTree&& other) noexcept {
    if (this != &other) {
      root_ = Content();  // drops what borrows from the arena before the arena goes
      arena_ = std::move(other.arena_);
      root_ = std::move(other.root_);
    }
    return *this;
  }

  const Content& root() const noexcept { return root_; }
  const Content& operator*() const noexcept { return root_; }
  const Content* operator->() const noexcept { return &root_; }
  operator const Content&() const noexcept { return root_; }

 private:
  Arena arena_;  // declared first: it outlives the root
  Content root_;
};

// Deep equality in stored order (repeated keys and their order count); numbers by kind.
bool operator==(const Content& a, const Content& b);

// The value tree of `content`: a repeated key keeps its last value.
Value to_value(const Content& content);
Value to_value(Content&& content);
// The value tree of `content` in an arena of its own, as to_value gives it.
ValueTree to_value_tree(const Content& content);
// Buffered content of `value`, objects in the tree's key order.
Content to_content(const Value& value);

}  // namespace qo::json
