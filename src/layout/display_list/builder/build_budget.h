#pragma once
// The output budget of one build. Content repeats by design (floating images with every fragment
// of their paragraph, headers on every page), so a small input can ask for a very large display
// list; every list of a build appends through PrimitiveList, which charges this budget, and the
// build fails once it is spent instead of growing without bound.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "layout/display_list/primitive.h"

namespace qo::display_builder {

struct BuildError {
  enum class Kind : std::uint8_t { TooManyPrimitives, TooManyBytes };
  Kind kind = Kind::TooManyPrimitives;
  std::uint64_t limit = 0;

  // "display list exceeds 4194304 primitives", or
  // "display list too large: over 1073741824 bytes of primitives".
  std::string message() const;
};

class BuildBudget {
 public:
  static constexpr std::uint64_t kMaxPrimitives = 4'194'304;
  static constexpr std::uint64_t kMaxBytes = 1'073'741'824;

  explicit BuildBudget(std::uint64_t max_primitives = kMaxPrimitives, std::uint64_t max_bytes = kMaxBytes)
      : primitives_left_(max_primitives), bytes_left_(max_bytes), max_primitives_(max_primitives),
        max_bytes_(max_bytes) {}

  // False, and spent from then on, once the limit would be passed.
  bool take_primitive();
  bool take_bytes(std::uint64_t bytes);
  bool spent() const { return failure_.has_value(); }
  const std::optional<BuildError>& failure() const { return failure_; }

 private:
  std::uint64_t primitives_left_;
  std::uint64_t bytes_left_;
  std::uint64_t max_primitives_;
  std::uint64_t max_bytes_;
  std::optional<BuildError> failure_;
};

// A primitive list of a page or region that appends against the build's budget; once the budget
// is spent nothing more is appended.
class PrimitiveList {
 public:
  PrimitiveList(std::vector<display::Primitive>& items, BuildBudget& budget) : items_(&items), budget_(&budget) {}

  void push_back(display::Primitive primitive) {
    if (budget_->take_primitive()) items_->push_back(std::move(primitive));
  }
  std::size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  // The primitives appended from position `start` on.
  std::span<display::Primitive> from(std::size_t start) { return std::span(*items_).subspan(start); }
  const display::Primitive& operator[](std::size_t i) const { return (*items_)[i]; }
  std::vector<display::Primitive>& items() { return *items_; }
  BuildBudget& budget() const { return *budget_; }

 private:
  std::vector<display::Primitive>* items_;
  BuildBudget* budget_;
};

}  // namespace qo::display_builder
