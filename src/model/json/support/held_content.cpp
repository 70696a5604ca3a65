/*
 * Holds a value by borrowing the input's current node, with the input left standing on it, or else
 * by owning a tree taken from the input.
 */
#include "model/json/support/held_content.h"

namespace qo::model {

json::Result<HeldContent> HeldContent::of(json::Input& in) {
  if (const json::Content* node = in.current_content()) return HeldContent(node, nullptr);
  auto taken = in.take_content();
  if (!taken) return std::unexpected(std::move(taken.error()));
  auto buffered = std::make_unique<json::ContentTree>(std::move(*taken));
  // The tree is on the heap, so its root's address stays valid when the owning pointer moves.
  const json::Content* node = &buffered->root();
  return HeldContent(node, std::move(buffered));
}

json::Status HeldContent::finish(json::Input& in) const {
  if (buffered_) return {};  // taking the value already moved past it
  return in.skip();
}

}  // namespace qo::model
