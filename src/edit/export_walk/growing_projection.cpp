/*
 * Extends a story's accepted projection, and a separate original one when asked for, in at most a
 * few large steps as paragraphs are reached.
 */
#include "edit/export_walk/growing_projection.h"

#include <algorithm>
#include <limits>

namespace qo::structured {

namespace {

// The projectors get no bound by position; the paragraph target passed to extend is what limits
// each step.
constexpr std::uint32_t kNoPositionLimit = std::numeric_limits<std::uint32_t>::max();
// The flag is taken from the outline at the start, since a partly filled projection cannot speak
// for the whole story.
std::shared_ptr<StoryProjection> empty_projection(const std::string& story, ProjectionMode mode, bool revision_free) {
  auto projection = std::make_shared<StoryProjection>();
  projection->story = story;
  projection->mode = mode;
  projection->revision_free = revision_free;
  return projection;
}

}  // namespace

GrowingProjections::GrowingProjections(edit::EditingDoc& document, const crdt::Txn& txn, const std::string& story,
                                       const crdt::TextRef& text, Shape shape, std::size_t first_step,
                                       bool separate_original)
    : accepted_(empty_projection(story, ProjectionMode::Accepted, shape.revision_free)),
      accepted_projector_(document, txn, story, text, ProjectionMode::Accepted, kNoPositionLimit),
      paragraphs_(shape.paragraphs),
      first_step_(first_step) {
  if (separate_original) {
    original_ = empty_projection(story, ProjectionMode::Original, shape.revision_free);
    original_projector_.emplace(document, txn, story, text, ProjectionMode::Original, kNoPositionLimit);
  }
}

// With 500 paragraphs and a first step of 40, reach(0) projects 40 and reach(40) the remaining
// 460; a first reach(60) projects 61.
bool GrowingProjections::reach(std::size_t index) {
  const std::size_t held = accepted_->paragraphs.size();
  if (index < held) return true;
  if (accepted_projector_.finished()) return false;
  // Room for each step at once: the projections are moved once per step, not as they come.
  const std::size_t target = std::min(paragraphs_, std::max(index + 1, held == 0 ? first_step_ : paragraphs_));
  // May move the paragraphs already held, so references to them should not be kept across a reach.
  accepted_->paragraphs.reserve(target);
  accepted_projector_.extend(*accepted_, target);
  // The same target keeps both readings level, which lets the final test look at the accepted one
  // alone.
  if (original_projector_) {
    original_->paragraphs.reserve(target);
    original_projector_->extend(*original_, target);
  }
  return index < accepted_->paragraphs.size();
}

}  // namespace qo::structured
