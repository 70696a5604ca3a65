/*
 * Keeps the bookkeeping that the story walks of one collection share: the hash that finds raw
 * controls by story and block, the chunk counter and the count of listed controls. Both counts
 * live in the context and are not reset here, so their limits span the whole collection, not one
 * story. Too many chunks give a refusal, while too many listed controls only tell the caller that
 * further records need not be filled in.
 */
#include "edit/content_controls/control_walk_context.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace qo::controls {

std::size_t RawGroupKeyHash::operator()(const RawGroupKey& key) const noexcept {
  const std::size_t story = std::hash<std::string>{}(key.story);
  // Index 0 is hashed as 1, so its input differs from the 0 that stands for a key without an
  // index.
  const std::size_t index = key.raw_index ? std::hash<std::uint64_t>{}(*key.raw_index + 1) : 0;
  return story ^ (index + 0x9e3779b97f4a7c15ull + (story << 6) + (story >> 2));
}

ControlWalkContext::ControlWalkContext(edit::EditingDoc& doc, const crdt::Txn& read_txn,
                                       std::shared_ptr<const source::SourceRecord> source)
    : document(doc), txn(read_txn), snapshot(std::move(source)) {}

ControlRefusal depth_refusal() {
  return {structured::ExportFailureCode::LimitExceeded, std::nullopt,
          "content is nested more than " + std::to_string(kMaxControlDepth) + " levels deep"};
}

ControlRefusal chunk_refusal(std::uint64_t limit) {
  return {structured::ExportFailureCode::LimitExceeded, std::nullopt,
          "a content-control read visits at most " + std::to_string(limit) + " stream chunks"};
}

WalkStatus count_chunk(ControlWalkContext& context) {
  ++context.chunk_count;
  // Counting comes first, so a limit of 5 admits five chunks and refuses the sixth.
  if (context.chunk_count > context.chunk_limit) return chunk_refusal(context.chunk_limit);
  return std::nullopt;
}

bool past_budget(ControlWalkContext& context, std::uint8_t category, bool listable,
                 const structured::ControlMetadata& metadata) {
  const ControlBudget* budget = context.budget;
  if (budget == nullptr) return false;
  const bool listed = listable && category != kNoCategory &&
                      std::ranges::find(budget->stories, static_cast<structured::StoryCategory>(category)) !=
                          budget->stories.end() &&
                      (budget->query == nullptr || budget->query->matches(metadata));
  if (listed) ++context.listed;
  // Once passed, this stays true for unlisted controls too: with a maximum of 2, the third listed
  // control and every later one get true.
  return context.listed > budget->max_controls;
}

}  // namespace qo::controls
