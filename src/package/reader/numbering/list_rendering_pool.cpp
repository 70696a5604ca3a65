/*
 * Lends out shared list renderings from a small recency-ordered list, searched from the newest
 * end, where a match moves to the back.
 */
#include "package/reader/numbering/list_rendering_pool.h"

#include <utility>

namespace qo::reader {
namespace {

constexpr std::size_t kRecentRenderings = 16;

}  // namespace

model::SharedOptional<model::ListRendering> ListRenderingPool::share(
    std::optional<model::ListRendering> rendering) {
  if (!rendering) return std::nullopt;
  for (std::size_t i = recent_.size(); i-- > 0;) {
    if (*recent_[i] != *rendering) continue;
    // The handle is copied before the erase, which destroys the slot it sits in.
    model::SharedOptional<model::ListRendering> found = recent_[i];
    recent_.erase(recent_.begin() + static_cast<std::ptrdiff_t>(i));
    recent_.push_back(found);
    return found;
  }
  if (recent_.size() == kRecentRenderings) recent_.erase(recent_.begin());
  recent_.emplace_back(std::move(rendering));
  return recent_.back();
}

}  // namespace qo::reader
