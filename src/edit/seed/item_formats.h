#pragma once
// The item formats of one seeding, so that story items of equal marks and attributes share one
// format: most runs repeat the formatting of their neighbours, and some writers make every word
// and every space a run of its own.
#include <array>
#include <cstddef>

#include "edit/seed/story_item.h"

namespace qo::seed {

class ItemFormats {
 public:
  // Gives the item an equal format among the last few kept, else keeps the item's own.
  void share(StoryItem& item);

 private:
  // Runs alternate among a few formats at a time; a longer search would cost more than it saves.
  static constexpr std::size_t kKept = 8;
  std::array<SharedItemFormat, kKept> kept_;
  std::size_t next_ = 0;  // the slot the next new format takes
};

}  // namespace qo::seed
