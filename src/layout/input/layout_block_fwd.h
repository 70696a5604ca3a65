#pragma once
// The block union by name only: table cells and shapes hold blocks of any kind, so the records
// that nest refer to the union before its alternatives are complete. Include
// "layout/input/layout_block.h" to use a block.
#include <variant>

namespace qo::layout {

struct ParagraphBlock;
struct TableBlock;
struct ImageBlock;
struct ShapeBlock;
struct ChartBlock;
struct TextBoxBlock;
struct SectionBreakBlock;
struct PageBreakBlock;
struct ColumnBreakBlock;

// A block of a kind the layout input does not know; pagination refuses it.
struct UnsupportedBlock {
  bool operator==(const UnsupportedBlock&) const = default;
};

using LayoutBlock = std::variant<ParagraphBlock, TableBlock, ImageBlock, ShapeBlock, ChartBlock, TextBoxBlock,
                                 SectionBreakBlock, PageBreakBlock, ColumnBreakBlock, UnsupportedBlock>;

}  // namespace qo::layout
