#include "common/json/text_reader.h"

// Reading whole values from text into buffered content and value trees.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qo::json {

// Builds trees from text recursively; the depth allowance bounds the recursion.
struct TreeBuilder {
  // Reads the scalar of `kind` into `out`, which is null.
  template <class Tree>
  static Status scalar(TextReader& r, Kind kind, Tree& out) {
    switch (kind) {
      case Kind::Null: return r.read_null();
      case Kind::Bool: {
        auto b = r.read_bool();
        if (!b) return std::unexpected(b.error());
        out = Tree(*b);
        return ok();
      }
      case Kind::Number: {
        auto n = r.read_number();
        if (!n) return std::unexpected(n.error());
        out = Tree(*n);
        return ok();
      }
      case Kind::String: {
        auto s = r.read_string();
        if (!s) return std::unexpected(s.error());
        out = Tree(*s);
        return ok();
      }
      default: break;
    }
    return ok();
  }

  // Reads the next value into `out`, which is null.
  template <class Tree>
  static Status node(TextReader& r, Tree& out) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(kind.error());
    if (*kind == Kind::Array || *kind == Kind::Object) return build(r, *kind, out);
    return scalar(r, *kind, out);
  }

  // The scratch container of this nesting level, emptied. Levels are reached in order and each
  // is used by one open container at a time; addresses of elements survive the outer vector's
  // growth because moving a vector keeps its buffer.
  template <class Container>
  static std::size_t claim_level(TextReader& r, std::vector<Container>& levels) {
    const std::size_t level = r.initial_depth_ - r.depth_;
    if (levels.size() <= level) levels.resize(level + 1);
    levels[level].clear();
    return level;
  }

  template <class Container>
  static Container take_level(std::vector<Container>& levels, std::size_t level) {
    Container& built = levels[level];
    Container exact(std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()));
    built.clear();
    return exact;
  }

  // Reads the elements of an array whose bracket is consumed into the scratch list of its
  // level, then gives them to `out` as one exactly sized list.
  template <class Tree, class List>
  static Status build_array(TextReader& r, std::vector<List>& levels, Tree& out) {
    const std::size_t level = claim_level(r, levels);
    for (;;) {
      auto more = r.next_element();
      if (!more) return std::unexpected(more.error());
      if (!*more) break;
      if (auto s = node(r, levels[level].emplace_back()); !s) return s;
    }
    out = Tree(take_level(levels, level));
    return ok();
  }

  static Status build(TextReader& r, Kind kind, Value& out) {
    if (kind == Kind::Array) {
      if (auto s = r.begin_array(); !s) return s;
      return build_array(r, r.array_scratch_, out);
    }
    if (auto s = r.begin_object(); !s) return s;
    // Members are collected in input order and sorted once; a repeated key keeps its last value.
    const std::size_t level = claim_level(r, r.member_scratch_);
    for (;;) {
      auto key = r.next_key();
      if (!key) return std::unexpected(key.error());
      if (!*key) break;
      Object::Member& member = r.member_scratch_[level].emplace_back();
      member.key.assign(**key);
      if (auto s = node(r, member.value); !s) return s;
    }
    std::vector<Object::Member>& members = r.member_scratch_[level];
    out = Value(Object::from_members(members));
    members.clear();
    return ok();
  }
};

// Builds buffered content in an arena, recursively (the depth allowance bounds the recursion).
// The nodes of an open container wait on the reader's scratch stacks; when it closes they move
// into the arena at their exact count and the container's node borrows them. Strings longer
// than the inline size are copied into the arena as well, so the tree needs no destructor.
class ContentBuilder {
 public:
  ContentBuilder(TextReader& r, Arena& arena) : r_(r), arena_(arena) {}

  // Reads the next value into `out`, which is null.
  Status value(Content& out) {
    auto kind = r_.peek();
    if (!kind) return std::unexpected(kind.error());
    switch (*kind) {
      case Kind::Array: return array(out);
      case Kind::Object: return object(out);
      default: return scalar(*kind, out);
    }
  }

 private:
  Status scalar(Kind kind, Content& out) {
    switch (kind) {
      case Kind::Null: return r_.read_null();
      case Kind::Bool: {
        auto b = r_.read_bool();
        if (!b) return std::unexpected(b.error());
        out = Content(*b);
        return ok();
      }
      case Kind::Number: {
        auto n = r_.read_number();
        if (!n) return std::unexpected(n.error());
        out = Content(*n);
        return ok();
      }
      default: break;
    }
    auto text = r_.read_string();
    if (!text) return std::unexpected(text.error());
    out = Content(String::in_arena(arena_, *text));
    return ok();
  }

  Status array(Content& out) {
    if (auto s = r_.begin_array(); !s) return s;
    ScratchNodes<Content>& items = r_.content_items_;
    const std::size_t first = items.size();
    for (;;) {
      auto more = r_.next_element();
      if (!more) return std::unexpected(more.error());
      if (!*more) break;
      auto kind = r_.peek();
      if (!kind) return std::unexpected(kind.error());
      if (*kind == Kind::Array || *kind == Kind::Object) {
        // Built aside: reading it pushes nodes that may move the scratch stack.
        Content nested;
        if (auto s = *kind == Kind::Array ? array(nested) : object(nested); !s) return s;
        items.emplace_back(std::move(nested));
      } else if (auto s = scalar(*kind, items.emplace_back()); !s) {
        return s;
      }
    }
    const std::size_t count = items.size() - first;
    out = Content(Items::borrowed(items.move_to(arena_, first), count));
    return ok();
  }

  Status object(Content& out) {
    if (auto s = r_.begin_object(); !s) return s;
    ScratchNodes<Entry>& entries = r_.content_entries_;
    const std::size_t first = entries.size();
    for (;;) {
      auto key = r_.next_key();
      if (!key) return std::unexpected(key.error());
      if (!*key) break;
      if (r_.drop_source_ordinals_ && **key == "sourceOrdinal") {
        if (auto s = r_.skip(); !s) return s;
        continue;
      }
      // The key is copied first: an escaped key's view dies with the next read.
      String name = String::in_arena(arena_, **key);
      Content member;
      if (auto s = value(member); !s) return s;
      entries.emplace_back(Entry{std::move(name), std::move(member)});
    }
    const std::size_t count = entries.size() - first;
    out = Content(Entries::borrowed(entries.move_to(arena_, first), count));
    return ok();
  }

  TextReader& r_;
  Arena& arena_;
};

Result<Content> TextReader::read_content(Arena& arena) {
  const std::size_t items = content_items_.size();
  const std::size_t entries = content_entries_.size();
  Content out;
  if (auto s = ContentBuilder(*this, arena).value(out); !s) {
    content_items_.drop_from(items);
    content_entries_.drop_from(entries);
    return std::unexpected(s.error());
  }
  return out;
}

Result<ContentTree> TextReader::read_content() {
  // A value at the top of the text is mostly all of it: the tree takes about twice the bytes of
  // its text, so one block mostly holds it. A value inside a container starts small.
  constexpr std::size_t kLargestFirstBlock = std::size_t{64} << 20;
  const auto remaining = static_cast<std::size_t>(end_ - p_);
  Arena arena(depth_ == initial_depth_ ? std::min(remaining * 2, kLargestFirstBlock) : 0);
  auto root = read_content(arena);
  if (!root) return std::unexpected(std::move(root.error()));
  return ContentTree(std::move(arena), std::move(*root));
}

Result<ContentTree> TextReader::read_content_dropping_source_ordinals() {
  drop_source_ordinals_ = true;
  auto out = read_content();
  drop_source_ordinals_ = false;
  return out;
}

Result<Value> TextReader::read_value() {
  Value out;
  if (auto s = TreeBuilder::node(*this, out); !s) return std::unexpected(s.error());
  return out;
}

Result<Value> parse_value(std::string_view text) {
  TextReader reader(text);
  auto value = reader.read_value();
  if (!value) return value;
  if (auto s = reader.expect_end(); !s) return std::unexpected(s.error());
  return value;
}

Result<ContentTree> parse_content(std::string_view text) {
  TextReader reader(text);
  auto content = reader.read_content();
  if (!content) return content;
  if (auto s = reader.expect_end(); !s) return std::unexpected(s.error());
  return content;
}

Result<std::pair<ContentTree, std::size_t>> read_ordered_dropping_source_ordinals(std::string_view text) {
  TextReader reader(text);
  auto content = reader.read_content_dropping_source_ordinals();
  if (!content) return std::unexpected(content.error());
  return std::pair<ContentTree, std::size_t>(std::move(*content), reader.offset());
}

}  // namespace qo::json
