/*
 * Holds a block-level picture as plain data: its source and size, optional presentation settings
 * and an optional anchor record. Optional members keep absent apart from false, zero or an empty
 * list, and equality respects that difference.
 */
#pragma once
// A picture placed as a block of its own, with its anchoring and wrapping settings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "layout/input/anchor_position.h"
#include "layout/input/block_id.h"
#include "layout/input/box_records.h"
#include "layout/input/sdt_group.h"

namespace qo::layout {

// Each setting may be absent on its own, so a reader of this struct has to choose what a missing
// value means.
struct ImageAnchor {
  std::optional<bool> is_anchored;
  std::optional<double> offset_h;
  std::optional<double> offset_v;
  std::optional<bool> behind_doc;
  std::optional<ImageRunPosition> position;
  std::optional<std::uint64_t> relative_height;  // z-order
  std::optional<bool> allow_overlap;
  std::optional<bool> layout_in_cell;
  std::optional<std::string> wrap_type;
  std::optional<std::string> wrap_text;
  // An empty list that is present does not equal an absent one.
  std::optional<std::vector<json::Value>> wrap_polygon;  // elements carried through unread

  bool operator==(const ImageAnchor&) const = default;
};

// The id, src, width and height are required in JSON; the other members may be missing there.
struct ImageBlock {
  OwnedBox<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  std::string src;
  double width = 0;
  double height = 0;
  OwnedBox<std::string> alt;
  OwnedBox<std::string> shape_type;
  OwnedBox<std::string> transform;  // text, not a structured record
  OwnedBox<double> opacity;
  OwnedBox<double> rotation_deg;
  // Absent and false compare unequal, so filling in a default changes equality.
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
  OwnedBox<json::Value> rotation_bounds;  // carried through unread, never null
  OwnedBox<ImageAnchor> anchor;
  OwnedBox<std::string> hlink_href;
  OwnedBox<std::string> hlink_title;
  std::optional<bool> decorative;
  OwnedBox<json::Value> crop;
  OwnedBox<std::vector<json::Value>> effects;
  OwnedBox<CellBorderSpec> outline;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  // Memberwise and exact: doubles are compared without tolerance, and a NaN width makes a block
  // unequal to itself.
  bool operator==(const ImageBlock&) const = default;
};

}  // namespace qo::layout
