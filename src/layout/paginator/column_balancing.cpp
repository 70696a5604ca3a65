/*
 * Evens out columns by lowering the current column's bottom before any of the blocks are placed.
 * One pass over the range adds up the height and records the running totals at which the flow may
 * break; balance_columns then picks the first of these that reaches an even share. Nothing is
 * placed here, and when balancing does not apply the column bottom stays as it was.
 */
#include <cmath>
#include <vector>

#include "layout/paginator/block_loop.h"
#include "layout/paginator/paragraph_measures.h"

namespace qo::layout {

namespace {

// The height of the blocks and the points at which the flow may move to the next column; none
// when a block stops balancing.
struct FlowHeight {
  double total = 0;
  std::vector<double> breaks;
  bool measured = false;  // a line, image, text box or table row was met
};

void add_paragraph(const ParagraphBlock& paragraph, const ParagraphExtent& measure, FlowHeight& flow) {
  const bool empty = is_empty_paragraph(paragraph);
  flow.total += spacing_before(paragraph);
  const std::size_t n = measure.lines.size();
  const bool may_break = !keep_lines(paragraph);
  double lines = 0;
  // Five lines allow a break after the second and the third; three or fewer allow none inside the
  // paragraph.
  for (std::size_t line = 0; line < n; ++line) {
    const double height = row_height(measure.lines[line]);
    flow.total += height;
    lines += height;
    flow.measured = true;
    // Two lines at least on each side.
    if (may_break && line >= 1 && line + 3 <= n) flow.breaks.push_back(flow.total);
  }
  // Adds what the measure holds beyond its lines. The clamp keeps the total from shrinking when
  // the lines sum to more.
  if (!empty) flow.total += std::max(measure.total_height - lines, 0.0);
  if (!paragraph.attrs) {
    flow.breaks.push_back(flow.total);
    return;
  }
  flow.total += spacing_after(paragraph);
  // The break comes after the trailing spacing, and keep_next withholds it so that the next block
  // stays in the same column.
  if (!paragraph.attrs->keep_next.value_or(false)) flow.breaks.push_back(flow.total);
}

// False when the block stops balancing.
bool add_block(const MeasuredBlock& measured, FlowHeight& flow) {
  if (std::holds_alternative<SectionBreakBlock>(measured.block)) return true;
  const auto* paragraph = std::get_if<ParagraphBlock>(&measured.block);
  if (const auto* measure = std::get_if<ParagraphExtent>(&measured.measure)) {
    if (!paragraph) return false;
    add_paragraph(*paragraph, *measure, flow);
    return true;
  }
  if (const auto* image = std::get_if<ImageExtent>(&measured.measure)) {
    flow.total += image->height;
    flow.breaks.push_back(flow.total);
    flow.measured = true;
    return true;
  }
  if (const auto* box = std::get_if<TextBoxExtent>(&measured.measure)) {
    flow.total += box->height;
    flow.breaks.push_back(flow.total);
    flow.measured = true;
    return true;
  }
  if (const auto* table = std::get_if<TableExtent>(&measured.measure)) {
    // Rows count as whole here: breaks fall between them, not inside.
    for (const TableRowExtent& row : table->rows) {
      flow.total += row.height;
      flow.breaks.push_back(flow.total);
      flow.measured = true;
    }
    return true;
  }
  // Any other measure, such as a shape or a chart, calls off balancing for the entire range.
  return false;
}

}  // namespace

void balance_columns(std::span<const MeasuredBlock> blocks, std::size_t start, std::size_t end,
                     Paginator& paginator) {
  FlowHeight flow;
  for (std::size_t i = start; i < end && i < blocks.size(); ++i)
    if (!add_block(blocks[i], flow)) return;
  const double count = paginator.current_columns().count;
  // The comparisons are negated so that a NaN count or total also returns.
  if (!flow.measured || !(count > 1) || !std::isfinite(flow.total) || !(flow.total > 0)) return;
  const ColumnCursor& cursor = paginator.current();
  const double avail = cursor.bottom - cursor.y;
  if (!(avail > 0) || flow.total > avail * count) return;
  // A total of 500 in 2 columns gives a target of 250. With breaks at 120, 240, 310 and 500 the
  // height becomes 310; if no break reaches the target, the target itself is used.
  const double target = std::ceil(flow.total / count);
  double height = target;
  for (double point : flow.breaks)
    if (point >= target) {
      height = point;
      break;
    }
  // The bottom is only ever lowered: with 300 available, a height of 310 changes nothing.
  if (height > 0 && height < avail) paginator.set_column_bottom(cursor.y + height);
}

}  // namespace qo::layout
