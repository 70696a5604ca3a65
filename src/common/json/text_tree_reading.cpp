#include "common/json/text_reader.h"

// Reading whole values from text into buffered content and value trees.
#include <iterator>
#include <string>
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

  static Status build(TextReader& r, Kind kind, Content& out) {
    if (kind == Kind::Array) {
      if (auto s = r.begin_array(); !s) return s;
      return build_array(r, r.item_scratch_, out);
    }
    if (auto s = r.begin_object(); !s) return s;
    const std::size_t level = claim_level(r, r.entry_scratch_);
    for (;;) {
      auto key = r.next_key();
      if (!key) return std::unexpected(key.error());
      if (!*key) break;
      if (r.drop_source_ordinals_ && **key == "sourceOrdinal") {
        if (auto s = r.skip(); !s) return s;
        continue;
      }
      // The key is copied first: an escaped key's view dies with the next read.
      Entry& entry = r.entry_scratch_[level].emplace_back();
      entry.key.assign(**key);
      if (auto s = node(r, entry.value); !s) return s;
    }
    out = Content(take_level(r.entry_scratch_, level));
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

Result<Content> TextReader::read_content() {
  Content out;
  if (auto s = TreeBuilder::node(*this, out); !s) return std::unexpected(s.error());
  return out;
}

Result<Content> TextReader::read_content_dropping_source_ordinals() {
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

Result<Content> parse_content(std::string_view text) {
  TextReader reader(text);
  auto content = reader.read_content();
  if (!content) return content;
  if (auto s = reader.expect_end(); !s) return std::unexpected(s.error());
  return content;
}

Result<std::pair<Content, std::size_t>> read_ordered_dropping_source_ordinals(std::string_view text) {
  TextReader reader(text);
  auto content = reader.read_content_dropping_source_ordinals();
  if (!content) return std::unexpected(content.error());
  return std::pair<Content, std::size_t>(std::move(*content), reader.offset());
}

}  // namespace qo::json
