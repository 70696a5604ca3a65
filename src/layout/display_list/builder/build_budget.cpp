/*
 * Counts down the primitives and bytes a build may still use and records the first refusal. From
 * then on both calls refuse, so the error kept is that of the limit hit first.
 */
#include "layout/display_list/builder/build_budget.h"

namespace qo::display_builder {

std::string BuildError::message() const {
  if (kind == Kind::TooManyBytes)
    return "display list too large: over " + std::to_string(limit) + " bytes of primitives";
  return "display list exceeds " + std::to_string(limit) + " primitives";
}

bool BuildBudget::take_primitive() {
  if (failure_) return false;
  if (primitives_left_ == 0) {
    failure_ = BuildError{BuildError::Kind::TooManyPrimitives, max_primitives_};
    return false;
  }
  --primitives_left_;
  return true;
}

bool BuildBudget::take_bytes(std::uint64_t bytes) {
  if (failure_) return false;
  // Compared before subtracting, since the unsigned remainder would wrap. With 100 left, 100 is
  // granted and 101 is refused with nothing deducted.
  if (bytes > bytes_left_) {
    failure_ = BuildError{BuildError::Kind::TooManyBytes, max_bytes_};
    return false;
  }
  bytes_left_ -= bytes;
  return true;
}

}  // namespace qo::display_builder
