#pragma once
// The text of a shape: the blocks inside its box with the body settings needed to write the box
// back, and the full body properties of its bodyPr.
#include <optional>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/relative_rect.h"

namespace qo::model {

struct ShapeTextBody {
  std::optional<bool> vertical;
  std::optional<double> rotation;  // degrees
  std::optional<std::string> anchor;
  std::optional<bool> anchor_center;
  std::optional<std::string> auto_fit;
  std::optional<RelativeRect> margins;  // EMU
  // The blocks inside the box; each block is shared, so copying a body copies no block.
  std::vector<BlockContent> content;

  bool operator==(const ShapeTextBody&) const = default;
};

struct ShapeTextBodyProperties {
  std::optional<std::string> vertical;  // text direction word
  std::optional<double> rotation;
  std::optional<bool> upright;
  std::optional<std::string> anchor;
  std::optional<bool> anchor_center;
  std::optional<double> columns;
  std::optional<double> column_spacing;
  std::optional<std::string> wrap;
  std::optional<std::string> horizontal_overflow;
  std::optional<std::string> vertical_overflow;
  RelativeRect margins;
  std::optional<std::string> auto_fit;
  std::optional<double> font_scale;
  std::optional<double> line_spacing_reduction;
  std::optional<bool> from_word_art;
  std::optional<std::string> preset_text_warp;

  bool operator==(const ShapeTextBodyProperties&) const = default;
};

}  // namespace qo::model
