/*
 * Replaces a story item's format with an equal one from a ring of eight, overwriting the oldest
 * when full.
 */
#include "edit/seed/item_formats.h"

namespace qo::seed {

void ItemFormats::share(StoryItem& item) {
  if (!item.format) return;
  for (const SharedItemFormat& kept : kept_) {
    if (kept == item.format) return;
    if (kept && *kept == *item.format) {
      item.format = kept;
      return;
    }
  }
  kept_[next_] = item.format;
  next_ = (next_ + 1) % kKept;
}

}  // namespace qo::seed
