#pragma once
// The display-ready payload of a picture's "image" embed: source, texts, size and wrap distances
// in CSS pixels, text-flow placement, anchored position, transform, border, crop and extents.
#include "common/json/value.h"

namespace qo::seed {

// The payload of a picture (the `image` member of a drawing item, or null); never fails.
json::Object seed_drawing(const json::Value& image);
// {relativeTo, posOffset, align} of a position axis, members it lacks left null.
json::Value seed_position_axis(const json::Value& axis);

}  // namespace qo::seed
