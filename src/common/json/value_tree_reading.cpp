#include "common/json/text_reader.h"

#include "common/json/open_container.h"
#include "common/json/tree_placement.h"

// Reading value trees from text into an arena.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace qo::json {

// Builds a value tree from text in one loop, without recursion. Strings longer than the inline
// size and the element lists of containers go to the arena: the nodes of an open container
// wait on the reader's scratch stacks and move into the arena at their exact count when it
// closes. Each open container starts its run on the stack with a marker node that tells where
// the run of the container around it starts and whether that one is an object; the node a
// closed container fills is then the last node of the run around it (or the root).
struct ValueTreeBuilder : ValueTreePlacement {
  ValueTreeBuilder(TextReader& reader, Arena& into) : ValueTreePlacement(into), r(reader) {}

  TextReader& r;

  using Open = OpenContainer;

  // Reads the next value into `root`, which is null.
  Status read(Value& root) {
    // The reader's stacks are held in locals while the tree is read: the compiler then keeps
    // their ends in registers across the reader's calls.
    ScratchNodes<Value> items = std::move(r.value_items_);
    ScratchNodes<Object::Member> members = std::move(r.value_members_);
    const Status status = build(root, items, members);
    r.value_items_ = std::move(items);
    r.value_members_ = std::move(members);
    return status;
  }

  [[gnu::always_inline]] Status build(Value& root, ScratchNodes<Value>& items, ScratchNodes<Object::Member>& members) {
    Value* slot = &root;  // the null node the next value is read into
    std::size_t depth = 0;  // containers open
    Open open;
    for (;;) {
      auto kind = r.peek();
      if (!kind) return std::unexpected(kind.error());
      if (*kind == Kind::Array || *kind == Kind::Object) {
        const bool object = *kind == Kind::Object;
        if (auto s = object ? r.begin_object() : r.begin_array(); !s) return s;
        const Number marker = Number::from_u64(open.packed());
        if (object) {
          new (members.push_uninitialized()) Object::Member{String(), Value(marker)};
          open = Open{members.size(), true};
        } else {
          items.emplace_back(marker);
          open = Open{items.size(), false};
        }
        ++depth;
      } else {
        if (auto s = scalar(*kind, *slot); !s) return s;
        if (depth == 0) return ok();
      }
      // The slot of the next member or element; the containers that end on the way close.
      for (;;) {
        if (open.object) {
          const std::size_t at = members.size();
          // The key is copied first: an escaped key's view dies with the next read.
          if (std::string_view key; r.take_plain_key(key)) {
            new (members.push_uninitialized()) Object::Member{String(arena, key, r.end_), Value()};
            slot = &members[at].value;
            break;
          }
          auto next = r.next_key();
          if (!next) return std::unexpected(next.error());
          if (*next) {
            new (members.push_uninitialized()) Object::Member{String(arena, **next), Value()};
            slot = &members[at].value;
            break;
          }
          Object closed = place_members(std::span<Object::Member>(members.data() + open.first, at - open.first));
          const Open outer = Open::unpacked(members[open.first - 1].value.number_.u);
          members.drop_from(open.first - 1);
          Value& filled = closed_slot(root, --depth, outer, items, members);
          new (&filled.object_) Object(std::move(closed));
          filled.kind_ = Kind::Object;
          open = outer;
        } else {
          auto more = r.next_element();
          if (!more) return std::unexpected(more.error());
          if (*more) {
            slot = &items.emplace_back();
            break;
          }
          const std::size_t count = items.size() - open.first;
          const Open outer = Open::unpacked(items[open.first - 1].number_.u);
          Array closed = Array::borrowed(items.move_to(arena, open.first), count);
          items.drop_from(open.first - 1);
          Value& filled = closed_slot(root, --depth, outer, items, members);
          new (&filled.array_) Array(std::move(closed));
          filled.kind_ = Kind::Array;
          open = outer;
        }
        if (depth == 0) return ok();
      }
    }
  }

  // Reads the scalar of `kind` into `out`, which is null. Strings without escapes and numbers
  // of the usual short forms are taken straight from the text; the reader's general reads
  // handle the rest and every error.
  [[gnu::always_inline]] Status scalar(Kind kind, Value& out) {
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
          new (&out.string_) String(arena, *s);
          out.kind_ = Kind::String;
          return ok();
        }
        new (&out.string_) String(arena, text, r.end_);
        out.kind_ = Kind::String;
        return ok();
      }
      default: break;
    }
    return ok();
  }

};

// Converts buffered content into a value tree in one loop, without recursion, as the text
// reader builds one: the nodes of an open container wait on scratch stacks and move into the
// arena at their exact count when it closes; strings longer than the inline size are copied
// into the arena.
struct ContentValueTreeBuilder : ValueTreePlacement {
  using ValueTreePlacement::ValueTreePlacement;

  struct Open {
    const Content* node;
    std::size_t next;   // the next element or member of `node` to convert
    std::size_t first;  // where its run starts on the scratch stack of its kind
  };

  ScratchNodes<Value> items;
  ScratchNodes<Object::Member> members;
  std::vector<Open> open;

  Value scalar(const Content& node) {
    switch (node.kind()) {
      case Kind::Bool: return Value(node.as_bool());
      case Kind::Number: return Value(node.as_number());
      case Kind::String: return Value(String(arena, node.as_string()));
      case Kind::Array: return Value(Array());  // empty
      case Kind::Object: return Value(Object());
      case Kind::Null: break;
    }
    return Value();
  }

  static bool filled(const Content& node) {
    return (node.is_array() && !node.as_array().empty()) || (node.is_object() && !node.as_object().empty());
  }

  // The slot the next value of the innermost open container goes to, pushed empty.
  Value& push_slot() {
    Open& top = open.back();
    if (top.node->is_object()) {
      const Entry& entry = top.node->as_object()[top.next];
      new (members.push_uninitialized()) Object::Member{String(arena, entry.key.view()), Value()};
      return members[members.size() - 1].value;
    }
    return items.emplace_back();
  }

  void start(const Content& node) {
    open.push_back(Open{&node, 0, node.is_object() ? members.size() : items.size()});
  }

  Value convert(const Content& root) {
    if (!filled(root)) return scalar(root);
    start(root);
    for (;;) {
      Open& top = open.back();
      const std::size_t count = top.node->is_object() ? top.node->as_object().size() : top.node->as_array().size();
      if (top.next < count) {
        const Content& child =
            top.node->is_object() ? top.node->as_object()[top.next].value : top.node->as_array()[top.next];
        Value& slot = push_slot();
        ++top.next;
        if (filled(child))
          start(child);
        else
          slot = scalar(child);
        continue;
      }
      Value closed = close(top);
      open.pop_back();
      if (open.empty()) return closed;
      // The innermost open container's last slot waits for it.
      Value& slot = open.back().node->is_object() ? members[members.size() - 1].value : items[items.size() - 1];
      slot = std::move(closed);
    }
  }

  Value close(const Open& container) {
    if (container.node->is_object()) {
      Object placed = place_members(
          std::span<Object::Member>(members.data() + container.first, members.size() - container.first));
      members.drop_from(container.first);
      return Value(std::move(placed));
    }
    const std::size_t count = items.size() - container.first;
    return Value(Array::borrowed(items.move_to(arena, container.first), count));
  }
};

Result<Value> TextReader::read_value(Arena& arena) {
  const std::size_t items = value_items_.size();
  const std::size_t members = value_members_.size();
  Value out;
  if (auto s = ValueTreeBuilder(*this, arena).read(out); !s) {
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

ValueTree to_value_tree(const Content& content) {
  Arena arena;
  Value root = ContentValueTreeBuilder(arena).convert(content);
  return ValueTree(std::move(arena), std::move(root));
}

}  // namespace qo::json
