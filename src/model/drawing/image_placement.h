#pragma once
// Where a floating drawing sits (the anchor position), how text wraps around it, and the box a
// rotated picture covers. Lengths are EMU; texts keep the DrawingML words as written.
#include <optional>
#include <string>
#include <vector>

namespace qo::drawingml {

// One axis of an anchor position (wp:positionH or wp:positionV).
struct PositionAxis {
  std::string relative_to;             // relativeFrom, as written
  std::optional<std::string> alignment;  // wp:align
  std::optional<double> pos_offset;      // wp:posOffset
  std::optional<double> offset;          // resolved from a VML style; DrawingML leaves it absent

  bool operator==(const PositionAxis&) const = default;
};

// wp:simplePos: either coordinate may be missing.
struct OptionalPoint {
  std::optional<double> x;
  std::optional<double> y;

  bool operator==(const OptionalPoint&) const = default;
};

struct ImagePosition {
  std::optional<bool> use_simple_pos;
  std::optional<OptionalPoint> simple_pos;
  std::optional<double> relative_height;  // stacking order among drawings
  std::optional<bool> behind_doc;
  std::optional<bool> hidden;
  std::optional<bool> locked;
  PositionAxis horizontal;
  PositionAxis vertical;

  bool operator==(const ImagePosition&) const = default;
};

// One point of a wrap polygon, as written.
struct ImageWrapPoint {
  std::optional<double> x;
  std::optional<double> y;

  bool operator==(const ImageWrapPoint&) const = default;
};

struct ImageWrap {
  std::string type;  // "inline", "square", "tight", "through", "topAndBottom", "behind", "inFront"
  std::optional<std::string> wrap_text;
  std::optional<double> dist_t;
  std::optional<double> dist_b;
  std::optional<double> dist_l;
  std::optional<double> dist_r;
  std::optional<std::vector<ImageWrapPoint>> polygon;  // an empty polygon differs from none

  bool operator==(const ImageWrap&) const = default;
};

// The axis-aligned box of a rotated picture, relative to its unrotated frame.
struct ImageRotationBounds {
  std::optional<double> width;
  std::optional<double> height;
  std::optional<double> offset_x;
  std::optional<double> offset_y;

  bool operator==(const ImageRotationBounds&) const = default;
};

}  // namespace qo::drawingml
