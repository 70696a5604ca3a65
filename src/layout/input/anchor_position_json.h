#pragma once
// JSON form of anchored positions.
#include <cstddef>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/anchor_position.h"

namespace qo::layout {

extern const json::Codec<AxisPosition> kAxisPositionJson;
extern const json::Codec<ImageRunPosition> kImageRunPositionJson;

// Each reads a value that is not null. The positional form of a position needs its two axes
// (null allowed); that of an axis all three values.
json::Result<ImageRunPosition> read_image_run_position(const json::Content& content);
json::Result<AxisPosition> read_axis_position(const json::Content& content);

// "horizontal" 0 … "behindDoc" 5, any other key 6; "align" 0, "posOffset" 1, "relativeTo" 2,
// any other key 3.
std::size_t match_image_run_position_field(std::string_view key);
std::size_t match_axis_position_field(std::string_view key);

// The member "position" of the object being written, and one axis under `key`.
void write_image_run_position(json::Emitter& out, const ImageRunPosition& position);
void write_axis_position(json::Emitter& out, std::string_view key, const AxisPosition& axis);
// The entry "position" of `holder`, and one axis under `key`.
void image_run_position_to_value(json::Object& holder, const ImageRunPosition& position);
void axis_position_to_value(json::Object& holder, std::string_view key, const AxisPosition& axis);

}  // namespace qo::layout
