/*
 * Confines primitives that are already painted to a box by writing a group id and a clip rectangle
 * into their metadata; their coordinates stay as they are, and a primitive clipped more than once
 * carries the intersection of its clips under the id of the last call.
 */
#include "layout/display_list/builder/clip_group.h"

#include <algorithm>
#include <variant>

#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

display::ClipRect clip_rect_of(double x, double y, double w, double h) {
  return display::ClipRect{display::round_display_number(x), display::round_display_number(y),
                           display::round_display_number(w), display::round_display_number(h)};
}

// A clip side with no value counts as 0.
double clip_value(const std::optional<display::DisplayNumber>& n) { return n ? n->as_f64() : 0; }

// Spans 0 to 100 and 80 to 200 overlap from 80 with a width of 20. Disjoint spans would give a
// negative size, so it is held at 0 and the clip becomes empty.
display::ClipRect overlap(const display::ClipRect& a, const display::ClipRect& b) {
  const double left = std::max(clip_value(a.x), clip_value(b.x));
  const double upper = std::max(clip_value(a.y), clip_value(b.y));
  const double right = std::min(clip_value(a.x) + clip_value(a.w), clip_value(b.x) + clip_value(b.w));
  const double lower = std::min(clip_value(a.y) + clip_value(a.h), clip_value(b.y) + clip_value(b.h));
  return clip_rect_of(left, upper, std::max(0.0, right - left), std::max(0.0, lower - upper));
}

}  // namespace

void applyClipGroup(std::span<display::Primitive> primitives, const ClipBox& box, const std::string& id,
                    ClipLines lines) {
  const display::ClipRect own = clip_rect_of(box.x, box.y, box.width, box.height);
  for (display::Primitive& primitive : primitives) {
    if (lines == ClipLines::Skip && std::holds_alternative<display::LinePrimitive>(primitive)) continue;
    auto& metadata = std::visit([](auto& p) -> display::PrimitiveMetadata& { return p.metadata.edit(); }, primitive);
    const bool nested = metadata.clip_group && metadata.clip_group->clip;
    const display::ClipRect clip = nested ? overlap(*metadata.clip_group->clip, own) : own;
    // This replaces the whole group record, so the earlier clip has to be merged before it.
    metadata.clip_group = display::ClipGroupMetadata{id, clip, std::nullopt};
  }
}

}  // namespace qo::display_builder
