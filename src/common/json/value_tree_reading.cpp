#include "common/json/text_reader.h"

// Reading value trees from text into an arena.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <utility>

namespace qo::json {

// Builds a value tree from text recursively; the depth allowance bounds the recursion. Strings
// longer than the inline size and the element lists of containers go to the arena: the nodes
// of an open container wait on the reader's scratch stacks and move into the arena at their
// exact count when it closes. Every node is written straight into its null slot: `place()`
// gives the slot, found again after the stacks may have moved while a container was read.
struct ValueTreeBuilder {
  ValueTreeBuilder(TextReader& reader, Arena& into) : r(reader), arena(into) {}

  TextReader& r;
  Arena& arena;

  // The key order of the last object read of each size up to kShapeMembers whose keys all
  // differ in their first eight bytes: objects side by side mostly share their keys, and then
  // the order is known without sorting.
  static constexpr std::size_t kShapeMembers = 16;
  struct Shape {
    std::uint64_t leading[kShapeMembers];
    std::uint8_t order[kShapeMembers];
    bool known = false;
  };
  Shape shapes[kShapeMembers + 1];

  // The slots a node is read into: the root, an element of an array being read, the value of
  // a member of an object being read.
  struct Root {
    Value* node;
    Value& operator()() const { return *node; }
  };
  struct Element {
    ScratchNodes<Value>* items;
    std::size_t at;
    Value& operator()() const { return (*items)[at]; }
  };
  struct MemberValue {
    ScratchNodes<Object::Member>* members;
    std::size_t at;
    Value& operator()() const { return (*members)[at].value; }
  };

  // Reads the next value into the slot `place()` gives.
  template <class Place>
  Status value(Place place) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(kind.error());
    if (*kind == Kind::Array) return array(place);
    if (*kind == Kind::Object) return object(place);
    return scalar(*kind, place());
  }

  // Reads the scalar of `kind` into `out`, which is null. Strings without escapes and numbers
  // of the usual short forms are taken straight from the text; the reader's general reads
  // handle the rest and every error.
  Status scalar(Kind kind, Value& out) {
    switch (kind) {
      case Kind::Null: return r.read_null();
      case Kind::Bool: {
        auto b = r.read_bool();
        if (!b) return std::unexpected(b.error());
        out.bool_ = *b;
        out.kind_ = Kind::Bool;
        return ok();
      }
      case Kind::Number: {
        new (&out.number_) Number();
        if (!r.take_number(out.number_)) {
          auto n = r.read_number();
          if (!n) return std::unexpected(n.error());
          // Field by field: the reader has just stored them so, and one wide load of the pair
          // would wait for both stores.
          out.number_.kind = n->kind;
          std::memcpy(&out.number_.u, &n->u, sizeof n->u);
        }
        out.kind_ = Kind::Number;
        return ok();
      }
      case Kind::String: {
        std::string_view text;
        if (!r.take_string(text)) {
          auto s = r.read_string();
          if (!s) return std::unexpected(s.error());
          text = *s;
        }
        new (&out.string_) String(arena, text);
        out.kind_ = Kind::String;
        return ok();
      }
      default: break;
    }
    return ok();
  }

  template <class Place>
  Status array(Place place) {
    if (auto s = r.begin_array(); !s) return s;
    ScratchNodes<Value>& items = r.value_items_;
    const std::size_t first = items.size();
    for (;;) {
      auto more = r.next_element();
      if (!more) return std::unexpected(more.error());
      if (!*more) break;
      const std::size_t at = items.size();
      items.emplace_back();
      if (auto s = value(Element{&items, at}); !s) return s;
    }
    const std::size_t count = items.size() - first;
    Value& out = place();
    new (&out.array_) Array(Array::borrowed(items.move_to(arena, first), count));
    out.kind_ = Kind::Array;
    return ok();
  }

  // Members are collected in input order and placed sorted by key; a repeated key keeps its
  // last value.
  template <class Place>
  Status object(Place place) {
    if (auto s = r.begin_object(); !s) return s;
    ScratchNodes<Object::Member>& members = r.value_members_;
    const std::size_t first = members.size();
    for (;;) {
      std::string_view key;
      if (!r.take_plain_key(key)) {
        auto next = r.next_key();
        if (!next) return std::unexpected(next.error());
        if (!*next) break;
        key = **next;
      }
      // The key is copied first: an escaped key's view dies with the next read.
      const std::size_t at = members.size();
      new (members.push_uninitialized()) Object::Member{String(arena, key), Value()};
      if (auto s = value(MemberValue{&members, at}); !s) return s;
    }
    Value& out = place();
    new (&out.object_) Object(place_members(std::span<Object::Member>(members.data() + first, members.size() - first)));
    out.kind_ = Kind::Object;
    members.drop_from(first);
    return ok();
  }

  // Fills `order` as Object::key_order does, from the shape of the last object of this size
  // when the keys match it.
  std::size_t key_order(std::span<const Object::Member> members, std::size_t* order) {
    const std::size_t count = members.size();
    if (count < 2) {
      if (count == 1) order[0] = 0;
      return count;
    }
    if (count > kShapeMembers) return Object::key_order(members, order);
    std::uint64_t leading[kShapeMembers];
    for (std::size_t i = 0; i < count; ++i) leading[i] = members[i].key.leading_bytes();
    Shape& shape = shapes[count];
    if (shape.known && std::equal(leading, leading + count, shape.leading)) {
      for (std::size_t i = 0; i < count; ++i) order[i] = shape.order[i];
      return count;
    }
    const std::size_t kept = Object::key_order(members, order);
    // Keys whose first eight bytes all differ are ordered by them alone.
    bool distinct = kept == count;
    for (std::size_t i = 1; i < kept && distinct; ++i) distinct = leading[order[i - 1]] < leading[order[i]];
    shape.known = distinct;
    if (distinct) {
      std::copy(leading, leading + count, shape.leading);
      for (std::size_t i = 0; i < count; ++i) shape.order[i] = static_cast<std::uint8_t>(order[i]);
    }
    return kept;
  }

  // The members in the arena, sorted by key, of a repeated key only the last; moved by their
  // bytes.
  Object place_members(std::span<Object::Member> members) {
    std::size_t small[32];
    std::unique_ptr<std::size_t[]> large;
    std::size_t* order = small;
    if (members.size() > std::size(small)) {
      large = std::make_unique_for_overwrite<std::size_t[]>(members.size());
      order = large.get();
    }
    const std::size_t kept = key_order(members, order);
    if (kept == 0) return Object();
    auto* placed = arena.allocate_array<Object::Member>(kept);
    for (std::size_t i = 0; i < kept; ++i)
      std::memcpy(static_cast<void*>(placed + i), static_cast<const void*>(&members[order[i]]), sizeof(Object::Member));
    return Object(List<Object::Member>::borrowed(placed, kept));
  }
};

Result<Value> TextReader::read_value(Arena& arena) {
  const std::size_t items = value_items_.size();
  const std::size_t members = value_members_.size();
  Value out;
  if (auto s = ValueTreeBuilder(*this, arena).value(ValueTreeBuilder::Root{&out}); !s) {
    // The scratch stacks still hold what the failed containers had read.
    value_items_.drop_from(items);
    value_members_.drop_from(members);
    return std::unexpected(s.error());
  }
  return out;
}

Result<ValueTree> TextReader::read_value() {
  // As for buffered content: a value at the top of the text is mostly all of it and its tree
  // mostly takes two to four times the bytes of its text, so a first block of four times holds
  // it. A value inside a container starts small.
  constexpr std::size_t kLargestFirstBlock = std::size_t{64} << 20;
  const auto remaining = static_cast<std::size_t>(end_ - p_);
  Arena arena(depth_ == initial_depth_ ? std::min(remaining * 4, kLargestFirstBlock) : 0);
  auto root = read_value(arena);
  if (!root) return std::unexpected(std::move(root.error()));
  return ValueTree(std::move(arena), std::move(*root));
}

Result<ValueTree> parse_value(std::string_view text) {
  TextReader reader(text);
  auto tree = reader.read_value();
  if (!tree) return tree;
  if (auto s = reader.expect_end(); !s) return std::unexpected(s.error());
  return tree;
}

}  // namespace qo::json
