#include "common/json/text_reader.h"

#include "common/json/open_container.h"

// Reading whole values from text into buffered content.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace qo::json {

// Builds buffered content in an arena in one loop, without recursion. The nodes of an open
// container wait on the reader's scratch stacks; when it closes they move into the arena at
// their exact count and the container's node borrows them. Strings longer than the inline size
// are copied into the arena as well, so the tree needs no destructor. Each open container
// starts its run on the stack with a marker node that tells where the run of the container
// around it starts and whether that one is an object; the node a closed container fills is
// then the last node of the run around it (or the root). Nodes are built where they stay until
// their container closes: a node copied while its bytes are still being stored makes the copy
// wait for the stores.
class ContentBuilder {
 public:
  ContentBuilder(TextReader& r, Arena& arena) : r_(r), arena_(arena) {}

  // Reads the next value into `root`, which is null.
  Status read(Content& root) {
    // The reader's stacks are held in locals while the tree is read: the compiler then keeps
    // their ends in registers across the reader's calls.
    ScratchNodes<Content> items = std::move(r_.content_items_);
    ScratchNodes<Entry> entries = std::move(r_.content_entries_);
    const Status status = build(root, items, entries);
    r_.content_items_ = std::move(items);
    r_.content_entries_ = std::move(entries);
    return status;
  }

 private:
  using Open = OpenContainer;

  [[gnu::always_inline]] Status build(Content& root, ScratchNodes<Content>& items, ScratchNodes<Entry>& entries) {
    Content* slot = &root;  // the null node the next value is read into
    std::size_t depth = 0;  // containers open
    Open open;
    for (;;) {
      auto kind = r_.peek();
      if (!kind) return std::unexpected(kind.error());
      if (*kind == Kind::Array || *kind == Kind::Object) {
        const bool object = *kind == Kind::Object;
        if (auto s = object ? r_.begin_object() : r_.begin_array(); !s) return s;
        const Number marker = Number::from_u64(open.packed());
        if (object) {
          new (entries.push_uninitialized()) Entry{String(), Content(marker)};
          open = Open{entries.size(), true};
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
          std::string_view key;
          const char* readable_end = r_.end_;  // for a key taken straight from the text
          if (!r_.take_plain_key(key)) {
            auto next = r_.next_key();
            if (!next) return std::unexpected(next.error());
            if (*next) {
              key = **next;
              readable_end = key.data() + key.size();  // the view may end its buffer
            } else {
              const std::size_t count = entries.size() - open.first;
              const Open outer = Open::unpacked(entries[open.first - 1].value.as_number().u);
              Entries closed = Entries::borrowed(entries.move_to(arena_, open.first), count);
              entries.drop_from(open.first - 1);
              place(closed_slot(root, --depth, outer, items, entries), std::move(closed));
              open = outer;
              if (depth == 0) return ok();
              continue;
            }
          }
          if (r_.drop_source_ordinals_ && key == "sourceOrdinal") {
            if (auto s = r_.skip(); !s) return s;
            continue;
          }
          // The key is copied first: an escaped key's view dies with the next read.
          const std::size_t at = entries.size();
          new (entries.push_uninitialized()) Entry{String(arena_, key, readable_end), Content()};
          slot = &entries[at].value;
          break;
        }
        auto more = r_.next_element();
        if (!more) return std::unexpected(more.error());
        if (*more) {
          slot = &items.emplace_back();
          break;
        }
        const std::size_t count = items.size() - open.first;
        const Open outer = Open::unpacked(items[open.first - 1].as_number().u);
        Items closed = Items::borrowed(items.move_to(arena_, open.first), count);
        items.drop_from(open.first - 1);
        place(closed_slot(root, --depth, outer, items, entries), std::move(closed));
        open = outer;
        if (depth == 0) return ok();
      }
    }
  }

  // Builds a node in `slot`, which is null and owns nothing, in place.
  template <class... Args>
  static void place(Content& slot, Args&&... args) {
    new (&slot) Content(std::forward<Args>(args)...);
  }

  // Strings without escapes and numbers of the usual short forms are taken straight from the
  // text; the reader's general reads handle the rest and every error.
  [[gnu::always_inline]] Status scalar(Kind kind, Content& out) {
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
        // Straight into the node: a number copied while its bytes are still being stored
        // waits for the stores.
        new (&out.number_) Number();
        if (!r_.take_number(out.number_)) {
          auto read = r_.read_number();
          if (!read) return std::unexpected(read.error());
          out.number_.kind = read->kind;
          std::memcpy(&out.number_.u, &read->u, sizeof read->u);
        }
        out.kind_ = Kind::Number;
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

  TextReader& r_;
  Arena& arena_;
};

Result<Content> TextReader::read_content(Arena& arena) {
  const std::size_t items = content_items_.size();
  const std::size_t entries = content_entries_.size();
  Content out;
  if (auto s = ContentBuilder(*this, arena).read(out); !s) {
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

Result<std::pair<ContentTree, std::size_t>> read_ordered_dropping_source_ordinals(std::string_view text,
                                                                                std::uint32_t depth_allowance) {
  TextReader reader(text, depth_allowance);
  auto content = reader.read_content_dropping_source_ordinals();
  if (!content) return std::unexpected(content.error());
  return std::pair<ContentTree, std::size_t>(std::move(*content), reader.offset());
}

}  // namespace qo::json
