#pragma once
// One block of the layout flow, tagged by `kind`.
#include <variant>

#include "common/json/value.h"
#include "layout/input/break_blocks.h"
#include "layout/input/paragraph_block.h"

namespace qo::layout {

// Kinds whose records are not read yet keep their members other than `kind` as read.
struct TableBlock {
  json::Value members;
  bool operator==(const TableBlock&) const = default;
};
struct ImageBlock {
  json::Value members;
  bool operator==(const ImageBlock&) const = default;
};
struct ShapeBlock {
  json::Value members;
  bool operator==(const ShapeBlock&) const = default;
};
struct ChartBlock {
  json::Value members;
  bool operator==(const ChartBlock&) const = default;
};
struct TextBoxBlock {
  json::Value members;
  bool operator==(const TextBoxBlock&) const = default;
};

// A block of a kind the layout input does not know; pagination refuses it.
struct UnsupportedBlock {
  bool operator==(const UnsupportedBlock&) const = default;
};

using LayoutBlock = std::variant<ParagraphBlock, TableBlock, ImageBlock, ShapeBlock, ChartBlock, TextBoxBlock,
                                 SectionBreakBlock, PageBreakBlock, ColumnBreakBlock, UnsupportedBlock>;

}  // namespace qo::layout
