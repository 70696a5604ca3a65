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
// Nodes are built where they stay until their container closes: a node copied while its bytes
// are still being stored makes the copy wait for the stores.
class ContentBuilder {
 public:
  ContentBuilder(TextReader& r, Arena& arena) : r_(r), arena_(arena) {}

  // Reads the next value into `out`, which is null.
  Status value(Content& out) {
    auto kind = r_.peek();
    if (!kind) return std::unexpected(kind.error());
    return read(*kind, [&out]() -> Content& { return out; });
  }

 private:
  // Builds a node in `slot`, which is null and owns nothing, in place.
  template <class... Args>
  static void place(Content& slot, Args&&... args) {
    new (&slot) Content(std::forward<Args>(args)...);
  }

  // Reads the value of `kind` into the null slot that `slot()` gives. A container is read
  // before its slot is asked for: reading it may move the scratch stacks.
  template <class Slot>
  Status read(Kind kind, Slot&& slot) {
    if (kind == Kind::Array) {
      Items list;
      if (auto s = array(list); !s) return s;
      place(slot(), std::move(list));
      return ok();
    }
    if (kind == Kind::Object) {
      Entries list;
      if (auto s = object(list); !s) return s;
      place(slot(), std::move(list));
      return ok();
    }
    return scalar(kind, slot());
  }

  // Strings without escapes and numbers of the usual short forms are taken straight from the
  // text; the reader's general reads handle the rest and every error.
  Status scalar(Kind kind, Content& out) {
    switch (kind) {
      case Kind::String: {
        std::string_view text;
        if (!r_.take_string(text)) {
          auto read = r_.read_string();
          if (!read) return std::unexpected(read.error());
          place(out, String(arena_, *read));
          return ok();
        }
        place(out, String(arena_, text, r_.end_));
        return ok();
      }
      case Kind::Number: {
        Number n;
        if (!r_.take_number(n)) {
          auto read = r_.read_number();
          if (!read) return std::unexpected(read.error());
          n = *read;
        }
        place(out, n);
        return ok();
      }
      case Kind::Bool: {
        auto b = r_.read_bool();
        if (!b) return std::unexpected(b.error());
        place(out, *b);
        return ok();
      }
      default: break;
    }
    return r_.read_null();
  }

  // Reads an array (its bracket next) into `list`, borrowed from the arena.
  Status array(Items& list) {
    if (auto s = r_.begin_array(); !s) return s;
    ScratchNodes<Content>& items = r_.content_items_;
    const std::size_t first = items.size();
    for (;;) {
      auto more = r_.next_element();
      if (!more) return std::unexpected(more.error());
      if (!*more) break;
      auto kind = r_.peek();
      if (!kind) return std::unexpected(kind.error());
      if (auto s = read(*kind, [&items]() -> Content& { return items.emplace_back(); }); !s) return s;
    }
    const std::size_t count = items.size() - first;
    list = Items::borrowed(items.move_to(arena_, first), count);
    return ok();
  }

  // Reads an object (its brace next) into `list`, borrowed from the arena.
  Status object(Entries& list) {
    if (auto s = r_.begin_object(); !s) return s;
    ScratchNodes<Entry>& entries = r_.content_entries_;
    const std::size_t first = entries.size();
    for (;;) {
      std::string_view key;
      const char* readable_end = r_.end_;  // for a key taken straight from the text
      if (!r_.take_plain_key(key)) {
        auto next = r_.next_key();
        if (!next) return std::unexpected(next.error());
        if (!*next) break;
        key = **next;
        readable_end = key.data() + key.size();  // the view may end its buffer
      }
      if (r_.drop_source_ordinals_ && key == "sourceOrdinal") {
        if (auto s = r_.skip(); !s) return s;
        continue;
      }
      auto kind = r_.peek();
      if (!kind) return std::unexpected(kind.error());
      // The key is copied first: an escaped key's view dies with the next read.
      const std::size_t at = entries.size();
      new (entries.push_uninitialized()) Entry{String(arena_, key, readable_end), Content()};
      if (auto s = read(*kind, [&entries, at]() -> Content& { return entries[at].value; }); !s) return s;
    }
    const std::size_t count = entries.size() - first;
    list = Entries::borrowed(entries.move_to(arena_, first), count);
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
  // A value at the top of the text is mostly all of it: its tree mostly takes two to four times
  // the bytes of its text, so a first block of four times holds it (pages not reached cost
  // nothing). A value inside a container starts small.
  constexpr std::size_t kLargestFirstBlock = std::size_t{64} << 20;
  const auto remaining = static_cast<std::size_t>(end_ - p_);
  Arena arena(depth_ == initial_depth_ ? std::min(remaining * 4, kLargestFirstBlock) : 0);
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
