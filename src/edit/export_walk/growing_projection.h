#pragma once
// A story's projections made as a walk reaches their paragraphs, so that a walk stopped by its
// limits early projects little of a long story: the accepted reading and, when the view needs it
// apart, the original one, both always holding the same paragraphs.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "edit/export_walk/story_projection.h"

namespace qo::structured {

class GrowingProjections {
 public:
  // What the story's outline says of it.
  struct Shape {
    std::size_t paragraphs = 0;
    bool revision_free = true;  // as the whole story's projections would find it
  };
  // The first reach projects `first_step` paragraphs, those a walk under its limits is expected
  // to reach; a later one the rest of the story. The original reading is projected apart only
  // when `separate_original`.
  GrowingProjections(edit::EditingDoc& document, const crdt::Txn& txn, const std::string& story,
                     const crdt::TextRef& text, Shape shape, std::size_t first_step, bool separate_original);

  std::shared_ptr<const StoryProjection> accepted() const { return accepted_; }
  std::shared_ptr<const StoryProjection> original() const { return original_ ? original_ : accepted_; }
  // Whether the story has paragraph `index`, projected in both readings once this returns.
  bool reach(std::size_t index);

 private:
  std::shared_ptr<StoryProjection> accepted_;
  std::shared_ptr<StoryProjection> original_;
  StoryProjector accepted_projector_;
  std::optional<StoryProjector> original_projector_;
  std::size_t paragraphs_;
  std::size_t first_step_;
};

}  // namespace qo::structured
