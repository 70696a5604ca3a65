/*
 * Holds the data of chart and text-box blocks as plain structs whose only operation is memberwise
 * equality. Both keep most of their optional members in OwnedBox or std::optional, so unset
 * differs from zero or empty text.
 */
#pragma once
// Chart and text-box blocks of the layout flow.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "layout/input/anchor_position.h"
#include "layout/input/block_id.h"
#include "layout/input/box_records.h"
#include "layout/input/paragraph_block.h"
#include "layout/input/sdt_group.h"

namespace qo::layout {

struct ChartBlock {
  OwnedBox<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  json::Value chart;  // the chart's data as given, null included
  double width = 0;
  double height = 0;
  OwnedBox<ImageRunPosition> position;
  OwnedBox<std::string> wrap_type;
  OwnedBox<std::string> wrap_text;
  // This and behind_doc also exist inside ImageRunPosition; the two pairs are separate values and
  // are set independently.
  std::optional<std::uint64_t> relative_height;
  std::optional<bool> behind_doc;
  std::optional<double> doc_start;
  std::optional<double> doc_end;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  // Memberwise, so a NaN in any number makes a block unequal even to its own copy.
  bool operator==(const ChartBlock&) const = default;
};

struct TextBoxBlock {
  OwnedBox<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  double width = 0;
  // Optional here, whereas a chart must state its height.
  std::optional<double> height;
  OwnedBox<std::string> fill_color;
  std::optional<double> outline_width;
  OwnedBox<std::string> outline_color;
  OwnedBox<std::string> outline_style;
  OwnedBox<BoxEdges> margins;
  // May be empty, but the JSON member itself is required.
  std::vector<ParagraphBlock> content;
  OwnedBox<std::string> display_mode;
  OwnedBox<std::string> css_float;
  OwnedBox<std::string> wrap_type;
  OwnedBox<std::string> wrap_text;
  OwnedBox<std::string> anchor_target;
  OwnedBox<ImageRunPosition> position;
  std::optional<double> dist_top;
  std::optional<double> dist_bottom;
  std::optional<double> dist_left;
  std::optional<double> dist_right;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const TextBoxBlock&) const = default;
};

}  // namespace qo::layout
