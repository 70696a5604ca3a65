/*
 * Decodes stored anchors back into a story name and two sticky positions, and stops at the first
 * part that is absent or of the wrong type. Failures in an anchor come back as InvalidComment
 * errors whose detail names the problem. A separate helper collects a small set of distinct sample
 * texts.
 */
#include "edit/core/story_anchor.h"

#include <algorithm>

namespace qo::edit {
namespace {

std::unexpected<EditingDocError> invalid_anchor(std::string detail) {
  return std::unexpected(EditingDocError{doc_error::InvalidComment{std::move(detail)}});
}

}  // namespace

std::expected<DecodedAnchor, EditingDocError> read_anchor(const crdt::Any& value) {
  const auto* anchor = value.if_map();
  if (anchor == nullptr) return invalid_anchor("anchor must be a map");
  const auto* story = anchor->find("story");
  if (story == nullptr || story->if_text() == nullptr) return invalid_anchor("anchor story is missing");
  auto start = decode_anchor_positions(*anchor, "start");
  if (!start) return std::unexpected(std::move(start.error()));
  auto end = decode_anchor_positions(*anchor, "end");
  if (!end) return std::unexpected(std::move(end.error()));
  return DecodedAnchor{story->if_text()->str(), std::move(*start), std::move(*end)};
}

// An absent entry and one that is not bytes give the same "missing" error, while bytes that do not
// decode pass on the decoder's own message.
std::expected<crdt::StickyPosition, EditingDocError> decode_anchor_positions(const crdt::AnyMap& anchor,
                                                                            std::string_view key) {
  const auto* entry = anchor.find(key);
  if (entry == nullptr || entry->if_bytes() == nullptr) {
    return invalid_anchor("anchor " + std::string(key) + " is missing");
  }
  auto position = crdt::decode_sticky_v1(*entry->if_bytes());
  if (!position) return invalid_anchor(position.error().message());
  return std::move(*position);
}

void push_distinct_sample(std::vector<std::string>& samples, std::string_view text) {
  // Once full, new texts are dropped without a search, so the linear search below covers at most
  // seven entries.
  if (samples.size() >= kDistinctSampleLimit) return;
  if (std::find(samples.begin(), samples.end(), text) != samples.end()) return;
  samples.emplace_back(text);
}

}  // namespace qo::edit
