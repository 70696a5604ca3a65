#pragma once
// The position of an anchored object: image runs, image anchors, shapes, charts and text boxes.
#include <cstdint>
#include <optional>
#include <string>

#include "common/json/value.h"

namespace qo::layout {

struct AxisPosition {
  std::optional<std::string> align;
  std::optional<double> pos_offset;  // pixels from the frame's leading edge
  std::optional<std::string> relative_to;

  bool operator==(const AxisPosition&) const = default;
};

struct ImageRunPosition {
  std::optional<AxisPosition> horizontal;
  std::optional<AxisPosition> vertical;
  std::optional<bool> use_simple_pos;
  std::optional<json::Value> simple_pos;  // any JSON value, kept as read
  std::optional<std::uint64_t> relative_height;
  std::optional<bool> behind_doc;

  bool operator==(const ImageRunPosition&) const = default;
};

}  // namespace qo::layout
