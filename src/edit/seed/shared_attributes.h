#pragma once
// The text attributes of story items as the editing document takes them, converted once for the
// items of one format: some writers make every word and every space a run of its own, so many
// items share a format, and a document's operations are all held until its stories are written.
#include <array>
#include <cstddef>
#include <expected>
#include <vector>

#include "common/json/value.h"
#include "edit/core/json_to_any.h"
#include "edit/crdt/any.h"
#include "edit/crdt/value_arena.h"
#include "edit/seed/story_item.h"

namespace qo::seed {

// The attributes as ordinary values: they are only looked up in the document's interned sets.
std::expected<crdt::AnyMap, edit::UnholdableNumberError> converted_attributes(const json::Object& attributes);

class SharedAttributes {
 public:
  // The item's attributes as a map over entries kept here, converted once for the items of an
  // equal format among the last few seen. The map must be written or dropped before this goes.
  std::expected<crdt::AnyMap, edit::UnholdableNumberError> of(const StoryItem& item);

 private:
  // Runs alternate among a few formats at a time, as the item formats they come from do.
  static constexpr std::size_t kKept = 8;
  struct Recent {
    SharedItemFormat format;  // held, so that a later format cannot take its address
    std::size_t map = 0;      // its converted attributes in `maps_`
  };
  std::array<Recent, kKept> recent_;
  std::size_t next_ = 0;  // the slot the next new format takes
  // The converted maps, held in an arena of their own: the maps given out borrow their entries,
  // which stay where they are, own nothing, and so may be copied by their bytes if a map given
  // out is ever changed.
  crdt::ValueArena values_{json::ArenaBlocks::Heap};
  std::vector<crdt::Any> maps_;
};

}  // namespace qo::seed
