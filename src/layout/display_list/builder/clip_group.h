#pragma once
// Clip groups of boxed content: everything a table cell or a text box draws is painted only
// inside its box. Content that already has a clip (a nested cell or box) keeps the overlap.
#include <span>
#include <string>

#include "layout/display_list/primitive.h"

namespace qo::display_builder {

struct ClipBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

enum class ClipLines : bool { Skip, Include };

// Puts every primitive of `primitives` (lines only with ClipLines::Include) in the clip group
// `id` whose clip is `box`, or its overlap with the clip the primitive already has.
void applyClipGroup(std::span<display::Primitive> primitives, const ClipBox& box, const std::string& id,
                    ClipLines lines);

}  // namespace qo::display_builder
