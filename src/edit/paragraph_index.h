#pragma once
// The body's paragraphs in document order (table cells and block controls included) and by id,
// worked out once per state of the model so lookups by position or id do not walk the body.
#include <cstddef>
#include <expected>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "edit/engine_error.h"
#include "model/block_content.h"
#include "model/paragraph.h"

namespace qo::edit {

class ParagraphIndex {
 public:
  explicit ParagraphIndex(std::span<const model::BlockContent> body);

  std::span<const model::Paragraph* const> in_order() const { return in_order_; }
  // The one paragraph with the id; ParagraphNotFound when none has it, DuplicateParagraphId when
  // several do (as find_paragraph_by_id).
  std::expected<const model::Paragraph*, EngineError> find(std::string_view id) const;
  // The same paragraph's position in document order.
  std::expected<std::size_t, EngineError> position_of(std::string_view id) const;

 private:
  static constexpr std::size_t kRepeated = static_cast<std::size_t>(-1);

  std::vector<const model::Paragraph*> in_order_;
  std::unordered_map<std::string_view, std::size_t> by_id_;  // position, or kRepeated
};

// The index a document keeps: built on first use, dropped by any change to the model. Reads may
// come from several threads, so building is guarded.
class ParagraphIndexCache {
 public:
  const ParagraphIndex& get(std::span<const model::BlockContent> body) const;
  void invalidate();

 private:
  mutable std::mutex mutex_;
  mutable std::unique_ptr<const ParagraphIndex> index_;
};

}  // namespace qo::edit
