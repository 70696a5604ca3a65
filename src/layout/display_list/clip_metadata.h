#pragma once
// Rectangles a primitive is clipped or framed by, and the clip group it belongs to.
#include <optional>
#include <string>

#include "layout/display_list/display_number.h"

namespace qo::display {

struct ClipRect {
  std::optional<DisplayNumber> x;
  std::optional<DisplayNumber> y;
  std::optional<DisplayNumber> w;
  std::optional<DisplayNumber> h;

  bool operator==(const ClipRect&) const = default;
};

// The frame of a picture's content; the same members as a clip, another name in messages.
struct ContentFrame {
  std::optional<DisplayNumber> x;
  std::optional<DisplayNumber> y;
  std::optional<DisplayNumber> w;
  std::optional<DisplayNumber> h;

  bool operator==(const ContentFrame&) const = default;
};

struct ClipGroupMetadata {
  std::optional<std::string> id;
  std::optional<ClipRect> clip;
  std::optional<DisplayNumber> opacity;

  bool operator==(const ClipGroupMetadata&) const = default;
};

}  // namespace qo::display
