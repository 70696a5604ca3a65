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

  // A list of buffered content being read at one nesting level. It is read straight into its
  // final vector, reserved at the size of the last list of its kind closed at that level
  // (siblings mostly share a shape). Once it would outgrow that, it goes on in the level's
  // scratch list, whose capacity is kept from list to list, and is moved out at its exact size.
  template <class List>
  class ContentList {
   public:
    explicit ContentList(TextReader& r) : levels_(r.content_levels_), level_(r.initial_depth_ - r.depth_) {
      if (levels_.size() <= level_) levels_.resize(level_ + 1);
      list_.reserve(hint());
    }

    // A new element at the end, made from `args`; it stays in place while deeper lists are read.
    template <class... Args>
    typename List::value_type& add(Args&&... args) {
      if (!spilled_) {
        if (list_.size() < list_.capacity()) return list_.emplace_back(std::forward<Args>(args)...);
        spill();
      }
      return scratch().emplace_back(std::forward<Args>(args)...);
    }

    List finish() {
      List& from = spilled_ ? scratch() : list_;
      remember(from.size());
      // Spare capacity beyond an eighth of the list is given back.
      if (!spilled_ && (list_.capacity() - list_.size()) * 8 <= list_.capacity()) return std::move(list_);
      List exact(std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
      from.clear();
      return exact;
    }

   private:
    List& scratch() {
      if constexpr (std::is_same_v<List, Items>) return levels_[level_].items;
      else return levels_[level_].entries;
    }
    std::uint32_t& hint() {
      if constexpr (std::is_same_v<List, Items>) return levels_[level_].item_hint;
      else return levels_[level_].entry_hint;
    }

    void spill() {
      spilled_ = true;
      List& to = scratch();
      to.clear();
      to.insert(to.end(), std::make_move_iterator(list_.begin()), std::make_move_iterator(list_.end()));
      list_ = List();
    }

    // The largest size of a run of siblings, unless one shrinks below half of it.
    void remember(std::size_t size) {
      const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(size, UINT32_MAX));
      std::uint32_t& h = hint();
      h = n >= h / 2 ? std::max(h, n) : n;
    }

    std::vector<TextReader::ContentLevel>& levels_;
    std::size_t level_;
    List list_;
    bool spilled_ = false;
  };

  // Reads the next value. A scalar goes to `place` as it is read (nullptr, a boolean, a Number
  // or a string view); an array or object is built into the null slot that `place()` gives.
  template <class Place>
  static Status content_value(TextReader& r, Place&& place) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(kind.error());
    switch (*kind) {
      case Kind::Null:
        if (auto s = r.read_null(); !s) return s;
        place(nullptr);
        return ok();
      case Kind::Bool: {
        auto b = r.read_bool();
        if (!b) return std::unexpected(b.error());
        place(*b);
        return ok();
      }
      case Kind::Number: {
        auto n = r.read_number();
        if (!n) return std::unexpected(n.error());
        place(*n);
        return ok();
      }
      case Kind::String: {
        auto text = r.read_string();
        if (!text) return std::unexpected(text.error());
        place(*text);
        return ok();
      }
      case Kind::Array: return build_items(r, place());
      case Kind::Object: return build_entries(r, place());
    }
    return ok();
  }

  // A place for content_value that fills `slot`, which is null.
  static auto fill(Content& slot) {
    return [&slot](auto... scalar) -> Content& {
      if constexpr (sizeof...(scalar) > 0) slot = Content(scalar...);
      return slot;
    };
  }

  static Status node(TextReader& r, Content& out) { return content_value(r, fill(out)); }

  static Status build_items(TextReader& r, Content& out) {
    if (auto s = r.begin_array(); !s) return s;
    ContentList<Items> items(r);
    auto append = [&items](auto... scalar) -> Content& { return items.add(scalar...); };
    for (;;) {
      auto more = r.next_element();
      if (!more) return std::unexpected(more.error());
      if (!*more) break;
      if (auto s = content_value(r, append); !s) return s;
    }
    out = Content(items.finish());
    return ok();
  }

  static Status build_entries(TextReader& r, Content& out) {
    if (auto s = r.begin_object(); !s) return s;
    ContentList<Entries> entries(r);
    for (;;) {
      auto key = r.next_key();
      if (!key) return std::unexpected(key.error());
      if (!*key) break;
      if (r.drop_source_ordinals_ && **key == "sourceOrdinal") {
        if (auto s = r.skip(); !s) return s;
        continue;
      }
      // The key is copied first: an escaped key's view dies with the next read.
      Entry& entry = entries.add();
      entry.key.assign(**key);
      if (auto s = content_value(r, fill(entry.value)); !s) return s;
    }
    out = Content(entries.finish());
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
