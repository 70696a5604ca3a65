#pragma once
// The block loop and its branches: every block in order, with its page-break-before request and
// its keep group, handed to the branch for its kind.
#include <cstddef>
#include <vector>

#include "layout/contract/layout_input.h"
#include "layout/paginator/layout_failure.h"
#include "layout/paginator/layout_plan.h"
#include "layout/paginator/paginator.h"

namespace qo::layout {

struct LoopState {
  std::size_t section = 0;  // advanced by each section break
};

LayoutStatus layout_blocks(std::vector<MeasuredBlock>& blocks, const LayoutPlan& plan, Paginator& paginator,
                           const SectionGeometry& first_section);
// The height a block needs at the bottom of a page to follow the block before it there; the
// paginator, when given, is charged for working out a table's row breaks.
double lead_height(const MeasuredBlock& block, Paginator* paginator = nullptr);

LayoutStatus layout_paragraph(const MeasuredBlock& block, Paginator& paginator);
// Drawing objects flow with the text, or float at their anchor without moving the flow.
LayoutStatus layout_image(const MeasuredBlock& block, Paginator& paginator);
LayoutStatus layout_shape(const MeasuredBlock& block, Paginator& paginator);
LayoutStatus layout_chart(const MeasuredBlock& block, Paginator& paginator);
LayoutStatus layout_text_box(const MeasuredBlock& block, Paginator& paginator);
LayoutStatus layout_section_break(std::size_t index, std::span<const MeasuredBlock> blocks, const LayoutPlan& plan,
                                  Paginator& paginator, LoopState& state, const SectionGeometry& first_section);
// Lowers the current column's bottom so that the blocks [start, end) share the columns evenly
// when they all fit on the page.
void balance_columns(std::span<const MeasuredBlock> blocks, std::size_t start, std::size_t end,
                     Paginator& paginator);

// Each measured row's offsets end with its height; the paginator, when given, is charged one
// step per covering cell and row plus that cell's cut points and unbreakable spans.
RowBreakPlan break_table_rows(const TableBlock& table, const TableExtent& measure, Paginator* paginator = nullptr);
// The plan of break_table_rows, worked out once per table and pagination: the lead height of a
// table after a keep group and its placement share it.
const RowBreakPlan& table_row_breaks(const TableBlock& table, const TableExtent& measure, Paginator& paginator);
// A floating table anchored to the text at a fixed distance below it.
bool is_text_relative_floating_table(const std::optional<FloatingTablePosition>& floating);

LayoutStatus layout_table(const MeasuredBlock& block, Paginator& paginator);
// Flows a table as fragments, one per column or page, at `fixed_x` when given (floating).
void place_table(const TableBlock& table, const TableExtent& measure, Paginator& paginator,
                 std::optional<double> fixed_x);
LayoutStatus place_floating_table(const TableBlock& table, const TableExtent& measure, Paginator& paginator,
                                  double body_width);

}  // namespace qo::layout
