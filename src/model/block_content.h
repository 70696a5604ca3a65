#pragma once
// One block of a story: a paragraph, table, block content control or raw XML block. Each is held
// through a shared handle, so copies of a story share their blocks; changing a block goes through
// `Shared::unshare()` on every handle from the story down to it (copy on write).
#include <cstddef>
#include <variant>

#include "model/raw_inline_xml.h"
#include "model/shared_handle.h"

namespace qo::model {

struct Paragraph;
struct Table;
struct BlockSdt;

class BlockContent {
 public:
  // In the order in which a reader tries them.
  using Alternatives =
      std::variant<Shared<Paragraph>, Shared<Table>, Shared<BlockSdt>, Shared<RawInlineXml>>;

  // A block is any of its kinds. The constructors are out of line so that only the code that
  // builds a kind needs that kind's definition.
  // An empty raw XML block: a cheap placeholder for a reader to fill.
  BlockContent();
  BlockContent(Shared<Paragraph> paragraph);
  BlockContent(Shared<Table> table);
  BlockContent(Shared<BlockSdt> control);
  BlockContent(Shared<RawInlineXml> raw);
  BlockContent(const BlockContent&);
  BlockContent(BlockContent&&) noexcept;
  BlockContent& operator=(const BlockContent&);
  BlockContent& operator=(BlockContent&&) noexcept;
  ~BlockContent();

  std::size_t index() const noexcept { return value.index(); }

  // The held handle, or null when the block is of another kind.
  template <class T>
  const Shared<T>* get_if() const noexcept {
    return std::get_if<Shared<T>>(&value);
  }
  template <class T>
  Shared<T>* get_if() noexcept {
    return std::get_if<Shared<T>>(&value);
  }

  // The held record made unique for changing (copied first when shared), or null when the block
  // is of another kind. Walking a path down from a story with this on every block is the only
  // way to change a block.
  template <class T>
  T* unshare_if() {
    auto* handle = std::get_if<Shared<T>>(&value);
    return handle == nullptr ? nullptr : &handle->unshare();
  }

  friend bool operator==(const BlockContent& a, const BlockContent& b);

  Alternatives value;
};

}  // namespace qo::model
