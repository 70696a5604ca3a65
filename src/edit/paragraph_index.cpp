/*
 * Answers lookups by id or position from one walk of the body. The map's keys view the paragraphs'
 * own id strings and the list holds plain pointers, so an index must not be used once its body
 * changes.
 */
#include "edit/paragraph_index.h"

#include <string>

#include "model/block_walks.h"

namespace qo::edit {

ParagraphIndex::ParagraphIndex(std::span<const model::BlockContent> body) {
  model::collect_paragraphs(body, in_order_);
  by_id_.reserve(in_order_.size());
  for (std::size_t i = 0; i < in_order_.size(); ++i) {
    const auto& id = in_order_[i]->para_id;
    if (!id) continue;
    const auto [slot, added] = by_id_.emplace(*id, i);
    // With one id at positions 2 and 5, the second emplace adds nothing and the stored 2 becomes
    // kRepeated, so position_of reports a duplicate.
    if (!added) slot->second = kRepeated;
  }
}

std::expected<const model::Paragraph*, EngineError> ParagraphIndex::find(std::string_view id) const {
  auto position = position_of(id);
  if (!position) return std::unexpected(std::move(position.error()));
  return in_order_[*position];
}

std::expected<std::size_t, EngineError> ParagraphIndex::position_of(std::string_view id) const {
  const auto found = by_id_.find(id);
  if (found == by_id_.end()) {
    return std::unexpected(EngineError{engine_error::ParagraphNotFound{std::string(id)}});
  }
  if (found->second == kRepeated) {
    return std::unexpected(EngineError{engine_error::DuplicateParagraphId{std::string(id)}});
  }
  return found->second;
}

// The returned reference outlives the lock, so it holds only until the next invalidate.
const ParagraphIndex& ParagraphIndexCache::get(std::span<const model::BlockContent> body) const {
  const std::lock_guard lock(mutex_);
  if (!index_) index_ = std::make_unique<const ParagraphIndex>(body);
  return *index_;
}

void ParagraphIndexCache::invalidate() {
  const std::lock_guard lock(mutex_);
  index_.reset();
}

}  // namespace qo::edit
