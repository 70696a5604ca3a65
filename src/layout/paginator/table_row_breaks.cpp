/*
 * Works out where the rows of a measured table may be cut between pages. break_table_rows walks a
 * cell once with walk_cell, shifts the resulting cut points and uncuttable intervals into the
 * coordinates of the rows the cell covers, then keeps the cuts that no interval crosses. The plan
 * lists offsets from each row's top, ending with the row's full height. table_row_breaks charges
 * the work to a paginator and keeps the last plan there.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "common/json/number_text.h"
#include "layout/paginator/block_loop.h"
#include "layout/paginator/flow_math.h"

namespace qo::layout {

namespace {

constexpr std::uint64_t kMaxRowSpan = 32768;


// Never 0, so a cell covers at least its own row, and the cap keeps r + span in break_table_rows
// far from overflow.
std::uint64_t rows_covered(const TableCell& cell) {
  if (!cell.row_span || std::isnan(*cell.row_span)) return 1;
  const std::uint64_t span = json::trunc_sat_u64(*cell.row_span);
  return span == 0 ? 1 : std::min(span, kMaxRowSpan);
}

// A shape anchored without wrapping text around it takes no room in its cell.
bool anchored_without_wrap(const ShapeBlock& shape) {
  // Without a position the shape sits in the flow and takes room. A positioned shape takes none if
  // its wrap type is absent or not in the list.
  if (!shape.position) return false;
  if (!shape.wrap_type) return true;
  constexpr std::string_view kWrapping[] = {"tight", "square", "through", "topAndBottom"};
  return std::find(std::begin(kWrapping), std::end(kWrapping), *shape.wrap_type) == std::end(kWrapping);
}

double paragraph_before(const ParagraphBlock& paragraph) {
  return paragraph.attrs && paragraph.attrs->spacing ? paragraph.attrs->spacing->before.value_or(0) : 0;
}
double paragraph_after(const ParagraphBlock& paragraph) {
  return paragraph.attrs && paragraph.attrs->spacing ? paragraph.attrs->spacing->after.value_or(0) : 0;
}

// The height a measure gives its block in a cell; none for breaks and unknown kinds.
std::optional<double> measure_height(const BlockExtent& measure) {
  return std::visit(
      [](const auto& m) -> std::optional<double> {
        using M = std::decay_t<decltype(m)>;
        // The requires test picks up any extent type with a height member at compile time. A type
        // without one gives nullopt, and walk_cell then leaves both y and the pending spacing as
        // they are.
        if constexpr (std::is_same_v<M, ParagraphExtent> || std::is_same_v<M, TableExtent>)
          return m.total_height;
        else if constexpr (requires { m.height; })
          return m.height;
        else
          return std::nullopt;
      },
      measure);
}

// Where a cell's content may be cut (bottoms) and what must not be cut (intervals), from the top
// of the cell, walked once however many rows the cell covers.
struct CellContent {
  std::vector<double> bottoms;
  std::vector<std::pair<double, double>> intervals;
  double content_height = 0;
};

const TableBlock* text_relative_table(const LayoutBlock* block, const BlockExtent& measure) {
  const auto* table = block ? std::get_if<TableBlock>(block) : nullptr;
  if (!table || !std::holds_alternative<TableExtent>(measure) || !is_text_relative_floating_table(table->floating))
    return nullptr;
  return table;
}

// The first pass collects bottoms and the content height, the second the intervals. In both,
// pending holds spacing after a paragraph that is not yet added to y. For lines the two passes add
// the same terms in the same order, so a line's bottom equals its interval's end and the line does
// not block the cut right below itself.
CellContent walk_cell(const TableCell& cell, const TableCellExtent& measure, double pad_top) {
  CellContent content;
  double y = pad_top;
  double pending = 0;
  double max_bottom = pad_top;
  for (std::size_t k = 0; k < measure.blocks.size(); ++k) {
    const BlockExtent& extent = measure.blocks[k];
    const LayoutBlock* block = k < cell.blocks.size() ? &cell.blocks[k] : nullptr;
    const auto* paragraph = block ? std::get_if<ParagraphBlock>(block) : nullptr;
    const auto* lines = std::get_if<ParagraphExtent>(&extent);
    if (paragraph && lines) {
      // Adjoining spacing collapses to the larger value: 8 after one paragraph and 12 before the
      // next leave 12, not 20.
      y += max_of(pending, paragraph_before(*paragraph));
      for (const TypesetRow& row : lines->lines) {
        y += row.float_skip_before.value_or(0);
        y += row.line_height;
        content.bottoms.push_back(y);
      }
      pending = paragraph_after(*paragraph);
      continue;
    }
    const auto* shape = block ? std::get_if<ShapeBlock>(block) : nullptr;
    if (shape && anchored_without_wrap(*shape)) continue;
    if (const TableBlock* table = text_relative_table(block, extent)) {
      // A floating table does not advance y by its own height, so later content runs beside it.
      // With y at 20, tblp_y 5 and height 40 its bottom is 65 while y stays 20. A line of height
      // 12 directly after it ends at 32, and the table's interval from 25 to 65 then blocks the
      // cut there.
      y += pending;
      pending = 0;
      const double bottom = y + *table->floating->tblp_y + std::get<TableExtent>(extent).total_height;
      content.bottoms.push_back(bottom);
      max_bottom = max_of(max_bottom, bottom);
      continue;
    }
    if (const auto height = measure_height(extent)) {
      y += pending + *height;
      content.bottoms.push_back(y);
      pending = 0;
    }
  }
  // Trailing paragraph spacing counts as content, and max_bottom lets a floating table that hangs
  // below the flow extend the height.
  content.content_height = max_of(y + pending, max_bottom) - pad_top;

  y = pad_top;
  pending = 0;
  for (std::size_t k = 0; k < measure.blocks.size(); ++k) {
    const BlockExtent& extent = measure.blocks[k];
    const LayoutBlock* block = k < cell.blocks.size() ? &cell.blocks[k] : nullptr;
    const auto* paragraph = block ? std::get_if<ParagraphBlock>(block) : nullptr;
    if (const auto* lines = std::get_if<ParagraphExtent>(&extent)) {
      if (!paragraph) continue;
      y += max_of(pending, paragraph_before(*paragraph));
      for (const TypesetRow& row : lines->lines) {
        const double top = y + row.float_skip_before.value_or(0);
        content.intervals.emplace_back(top, top + row.line_height);
        y = top + row.line_height;
      }
      pending = paragraph_after(*paragraph);
      continue;
    }
    const auto* shape = block ? std::get_if<ShapeBlock>(block) : nullptr;
    if (shape && anchored_without_wrap(*shape)) continue;
    if (const TableBlock* table = text_relative_table(block, extent)) {
      y += pending;
      const double top = y + *table->floating->tblp_y;
      content.intervals.emplace_back(top, top + std::get<TableExtent>(extent).total_height);
      pending = 0;
      continue;
    }
    if (const auto height = measure_height(extent)) {
      y += pending;
      content.intervals.emplace_back(y, y + *height);
      y += *height;
      pending = 0;
    }
  }
  return content;
}

double border_width(const std::optional<CellBorders>& borders, bool top) {
  if (!borders) return 0;
  const auto& edge = top ? borders->top : borders->bottom;
  // A drawn edge without a width counts as 1.
  if (!edge || edge->style == "none" || edge->style == "nil") return 0;
  return edge->width.value_or(1.0);
}

// What the covering cells say about one measured row.
struct RowCuts {
  std::vector<double> candidates;
  std::vector<std::pair<double, double>> blocking;  // intervals that reach into the row
  // Stays at minus infinity when no covering cell has intervals, and the test against it then
  // rejects any candidate.
  double max_end = -std::numeric_limits<double>::infinity();
};

}  // namespace

// walk_cell reads tblp_y unchecked once this has returned true, so the last test for a present,
// finite, non-negative value must stay. A missing horizontal anchor, x or x spec is accepted,
// while a y spec rules the table out.
bool is_text_relative_floating_table(const std::optional<FloatingTablePosition>& floating) {
  if (!floating || floating->vert_anchor != "text") return false;
  if (floating->horz_anchor && *floating->horz_anchor != "margin" && *floating->horz_anchor != "text") return false;
  if (floating->tblp_x && !std::isfinite(*floating->tblp_x)) return false;
  if (floating->tblp_x_spec && *floating->tblp_x_spec != "left" && *floating->tblp_x_spec != "center" &&
      *floating->tblp_x_spec != "right")
    return false;
  if (floating->tblp_y_spec) return false;
  return floating->tblp_y && std::isfinite(*floating->tblp_y) && *floating->tblp_y >= 0;
}

RowBreakPlan break_table_rows(const TableBlock& table, const TableExtent& measure, Paginator* paginator) {
  const std::size_t m = measure.rows.size();
  RowBreakPlan plan;
  // Holds one entry more than there are rows, so row_tops[last] is valid when last equals m.
  // Heights 40 and 60 give 0, 40, 100.
  plan.row_tops.assign(1, 0);
  for (const TableRowExtent& row : measure.rows) plan.row_tops.push_back(plan.row_tops.back() + row.height);
  const auto exact = [&](std::size_t row) {
    return row < table.rows.size() && table.rows[row].height_rule == "exact" && table.rows[row].height;
  };

  std::vector<RowCuts> cuts(m);
  for (std::size_t r = 0; r < table.rows.size() && r < m; ++r) {
    const TableRow& row = table.rows[r];
    for (std::size_t c = 0; c < row.cells.size() && c < measure.rows[r].cells.size(); ++c) {
      const TableCell& cell = row.cells[c];
      const TableCellExtent& cell_measure = measure.rows[r].cells[c];
      const std::size_t last = static_cast<std::size_t>(std::min<std::uint64_t>(r + rows_covered(cell), m));
      const double pad_top = cell.padding ? cell.padding->top : 0;
      const double pad_bottom = cell.padding ? cell.padding->bottom : 0;
      const double border_top = r == 0 ? border_width(cell.borders, true) : 0;
      const double border_bottom = border_width(cell.borders, false);
      const CellContent content = walk_cell(cell, cell_measure, pad_top);
      const double span_height = plan.row_tops[last] - plan.row_tops[r];
      double offset = 0;
      // A cell whose measured height comes within 0.5 of its rows' height is not shifted. The
      // length test is a quick filter, as "center" and "bottom" both have six letters. With a span
      // of 100, paddings of 5 each, no borders and content of 30, free is 60: "center" shifts by
      // 30, "bottom" by 60.
      if (!(cell_measure.height >= span_height - 0.5) && cell.vertical_align && cell.vertical_align->size() == 6) {
        const double free = max_of(
            span_height - (pad_top + border_top) - (pad_bottom + border_bottom) - content.content_height, 0);
        if (*cell.vertical_align == "center") offset = free * 0.5;
        if (*cell.vertical_align == "bottom") offset = free;
      }
      if (paginator) {
        // One step per covered row plus the cell's cut points and spans, charged for all its
        // rows at once: the sum is the same as row by row.
        const std::uint64_t per_row = 1 + content.bottoms.size() + content.intervals.size();
        const std::uint64_t rows = last - r;
        // The division tests for overflow before the product is formed. A cell over 3 rows with 10
        // bottoms and 10 intervals costs 3 × 21 = 63 steps.
        paginator->count_steps(rows > kMaxPaginationSteps / per_row ? kMaxPaginationSteps + 1 : rows * per_row);
        // Leaves row_tops filled but row_breaks empty, so the paginator's failure must be checked
        // before the plan is used.
        if (paginator->failure()) return plan;
      }
      // A cell with nothing inside adds no cut point and no span to any row.
      if (content.bottoms.empty() && content.intervals.empty()) continue;
      for (std::size_t target = r; target < last; ++target) {
        if (exact(target)) continue;
        const double height = measure.rows[target].height;
        // Moves positions from the cell's top to the target row's top. For a cell over rows of 40
        // and 60 with a top border of 1 and no offset, a bottom at 55 becomes 56 in the first row,
        // which is outside it, and 16 in the second.
        const double shift = border_top + offset - (plan.row_tops[target] - plan.row_tops[r]);
        RowCuts& row_cuts = cuts[target];
        for (double bottom : content.bottoms) {
          const double candidate = bottom + shift;
          // Both ends are excluded: a cut at 0 would leave an empty piece, and the full height is
          // appended to every row's list later.
          if (0 < candidate && candidate < height) row_cuts.candidates.push_back(candidate);
        }
        for (const auto& [start, end] : content.intervals) {
          // Counts intervals outside the row too, so content that goes on into later rows keeps
          // the cuts in this one.
          row_cuts.max_end = max_of(row_cuts.max_end, end + shift);
          // Only intervals that reach into the row can hold a cut inside it.
          if (end + shift > 0 && start + shift < height) row_cuts.blocking.emplace_back(start + shift, end + shift);
        }
      }
    }
  }

  for (std::size_t row = 0; row < m; ++row) {
    const double height = measure.rows[row].height;
    RowCuts& row_cuts = cuts[row];
    std::vector<double> kept;
    if (!exact(row)) {
      // Intervals by start with running maxima of their ends: a candidate is blocked when an
      // interval starting before it ends after it.
      auto& blocking = row_cuts.blocking;
      std::sort(blocking.begin(), blocking.end());
      std::vector<double> running_end(blocking.size());
      // The interval that starts last need not end last, so a tall one that began earlier must
      // still count.
      for (std::size_t k = 0; k < blocking.size(); ++k)
        running_end[k] = k == 0 ? blocking[k].second : max_of(running_end[k - 1], blocking[k].second);
      std::sort(row_cuts.candidates.begin(), row_cuts.candidates.end());
      row_cuts.candidates.erase(std::unique(row_cuts.candidates.begin(), row_cuts.candidates.end()),
                                row_cuts.candidates.end());
      for (double candidate : row_cuts.candidates) {
        // A cut with no content below it is dropped. Lines ending at 14, 28 and 42 in a row of 50
        // give 14, 28 and 50.
        if (!(row_cuts.max_end > candidate)) continue;
        // Finds the intervals that start strictly before the candidate, so a cut on a line's top
        // edge is allowed. If a second cell adds lines from 0 to 20 and 20 to 40 to that row of
        // 50, each inner cut falls inside a line of the other cell and 50 alone remains.
        const auto before = std::lower_bound(blocking.begin(), blocking.end(), candidate,
                                             [](const auto& interval, double c) { return interval.first < c; });
        const std::size_t starting_before = static_cast<std::size_t>(before - blocking.begin());
        if (starting_before > 0 && running_end[starting_before - 1] > candidate) continue;
        kept.push_back(candidate);
      }
    }
    // Makes every list non-empty and ascending, with the row's end last.
    kept.push_back(height);
    plan.row_breaks.push_back(std::move(kept));
  }
  return plan;
}

const RowBreakPlan& table_row_breaks(const TableBlock& table, const TableExtent& measure, Paginator& paginator) {
  // The plan is matched by address, so a table or measure changed in place would still get the old
  // one. The returned reference points into the paginator, and a call for another table or measure
  // replaces what it refers to.
  auto& kept = paginator.kept_row_breaks;
  if (!kept || kept->table != &table || kept->measure != &measure) {
    kept = Paginator::KeptRowBreaks{&table, &measure, break_table_rows(table, measure, &paginator)};
  }
  return kept->plan;
}

}  // namespace qo::layout
