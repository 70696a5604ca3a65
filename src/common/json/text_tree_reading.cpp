#include "common/json/text_reader.h"

// Reading whole values from text into buffered content.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace qo::json {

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
