#include <algorithm>
#include <cmath>
#include <limits>

#include "common/json/codec.h"
#include "layout/input/block_id_json.h"
#include "layout/paginator/block_loop.h"
#include "layout/paginator/flow_math.h"

namespace qo::layout {

namespace {


bool cant_split(const TableBlock& table, std::size_t row) {
  return row < table.rows.size() && table.rows[row].cant_split.value_or(false);
}

bool unsplittable(const TableBlock& table, std::size_t row) {
  if (row >= table.rows.size()) return false;
  const TableRow& layout_row = table.rows[row];
  return layout_row.cant_split.value_or(false) || (layout_row.height_rule == "exact" && layout_row.height);
}

// The first break offset of a row beyond `after`, if any.
std::optional<double> first_break_after(const RowBreakPlan& plan, std::size_t row, double after) {
  for (double offset : plan.row_breaks[row])
    if (offset > after) return offset;
  return std::nullopt;
}

// A paragraph closing a cell of the row that keeps with the next one chains the rows.
bool keeps_with_next_row(const TableRow& row) {
  for (const TableCell& cell : row.cells) {
    if (cell.blocks.empty()) continue;
    const auto* paragraph = std::get_if<ParagraphBlock>(&cell.blocks.back());
    if (paragraph && paragraph->attrs && paragraph->attrs->keep_next.value_or(false)) return true;
  }
  return false;
}

std::vector<double> keep_chains(const TableBlock& table, const std::vector<double>& heights) {
  const std::size_t m = heights.size();
  std::vector<double> chain(m, 0);
  for (std::size_t i = m - 1; i-- > 0;)
    if (i < table.rows.size() && keeps_with_next_row(table.rows[i]))
      chain[i] = max_of(chain[i + 1], heights[i + 1]) + heights[i];
  // Each chain's height stays on its first row only.
  for (std::size_t i = 0; i < m; ++i) {
    if (chain[i] == 0) continue;
    for (std::size_t k = i + 1; k < m && chain[k] > 0; ++k) chain[k] = 0;
  }
  return chain;
}

double table_x(const TableBlock& table, const TableExtent& measure, const Paginator& paginator,
               const ColumnCursor& cursor) {
  const double column_x =
      (paginator.column_width + paginator.columns.gap) * static_cast<double>(cursor.column_index) + paginator.margins.left;
  if (table.justification == "right") return column_x + paginator.column_width - measure.total_width;
  if (table.justification == "center") return column_x + (paginator.column_width - measure.total_width) * 0.5;
  const double indent = table.indent && std::isfinite(*table.indent) ? *table.indent : 0;
  double shift = 0;
  if (table.cell_margin_left && std::isfinite(*table.cell_margin_left) && *table.cell_margin_left > 0 &&
      (!table.compatibility_mode || *table.compatibility_mode < 15))
    shift = *table.cell_margin_left;
  return column_x + indent - shift;
}

// What every fragment of one table reads: the rows' heights, the header rows, the rows' break
// offsets and the keep chains.
struct TableRows {
  const TableBlock& table;
  const TableExtent& measure;
  const RowBreakPlan& plan;
  std::vector<double> heights;
  std::size_t header_count = 0;
  double header_height = 0;
  std::vector<double> chain;
};

// The rows one fragment takes from row `i`, `w` into it, in `avail` of a column that holds
// `capacity`: up to `end`, `cut` being the offset inside the last one when it is cut.
struct RowsTaken {
  double taken = 0;
  std::size_t end = 0;
  std::optional<double> cut;
};

RowsTaken take_rows(const TableRows& rows, std::size_t i, double w, double avail, double capacity) {
  const std::vector<double>& heights = rows.heights;
  const std::size_t m = heights.size();
  const double rest = heights[i] - w;
  RowsTaken out{0, i, std::nullopt};
  const auto try_cut = [&](std::size_t row, double from, double space) {
    if (cant_split(rows.table, row) && heights[row] <= capacity) return false;
    std::optional<double> best;
    for (double offset : rows.plan.row_breaks[row])
      if (from < offset && offset <= space + from) best = offset;
    if (!best) return false;
    out.taken += *best - from;
    out.cut = *best;
    out.end = row + 1;
    return true;
  };
  if (avail >= rest) {
    out.taken = rest;
    out.end = i + 1;
    for (std::size_t k = i + 1; k < m; ++k) {
      if (capacity >= rows.chain[k] && rows.chain[k] > avail - out.taken) break;
      if (out.taken + heights[k] <= avail) {
        out.taken += heights[k];
        out.end = k + 1;
        continue;
      }
      try_cut(k, 0, avail - out.taken);
      break;
    }
  } else if (!try_cut(i, w, avail)) {
    out.taken = rest;  // no offset fits: the rest of the row overflows the column
    out.end = i + 1;
  }
  return out;
}

// Places the fragment of the rows taken from row `i`, `w` into it, below `repeated` of header
// rows, and gives it the x of the column it lands in.
void place_table_fragment(const TableRows& rows, Paginator& paginator, std::size_t i, double w, const RowsTaken& taken,
                          double repeated, std::optional<double> fixed_x) {
  const TableBlock& table = rows.table;
  TableFragment fragment;
  fragment.block_id = table.id;
  fragment.width = rows.measure.total_width;
  fragment.pm_start = table.pm_start;
  fragment.pm_end = table.pm_end;
  fragment.row_start = i;
  fragment.row_end = taken.end;
  fragment.height = taken.taken + repeated;
  if (fixed_x) fragment.is_floating = true;
  fragment.carried_from_prev = !(i == 0 && w == 0);
  fragment.carried_to_next = taken.end < rows.heights.size() || taken.cut.has_value();
  if (repeated > 0) fragment.header_row_count = static_cast<double>(rows.header_count);
  if (w > 0) fragment.clip_top = w;
  if (taken.cut) fragment.clip_bottom = *taken.cut;
  paginator.count_result_bytes(256 + json::text_length(table.id, kBlockIdJson));
  paginator.place_fragment(std::move(fragment), taken.taken + repeated, 0, 0);
  if (paginator.failure()) return;
  // The x of the column the fragment landed in.
  const ColumnCursor& landed = paginator.current();
  auto& placed = std::get<TableFragment>(paginator.pages[landed.page_index].fragments.back());
  placed.x = fixed_x ? *fixed_x : table_x(table, rows.measure, paginator, landed);
  paginator.fragments_moved();
}

// What the fragment from row `i`, `w` into it, asks of its column: the row's first piece, with
// the header rows when they fit with it in a column holding `capacity_full`.
double next_fragment_need(const TableRows& rows, std::size_t i, double w, double capacity_full) {
  double next = rows.heights[i] - w;
  if (!(w == 0 && i < rows.table.rows.size() && cant_split(rows.table, i))) {
    if (const auto offset = first_break_after(rows.plan, i, w)) next = *offset - w;
  }
  if (i >= rows.header_count && rows.header_height + next <= capacity_full) next += rows.header_height;
  return next;
}

}  // namespace

void place_table(const TableBlock& table, const TableExtent& measure, Paginator& paginator,
                 std::optional<double> fixed_x) {
  const std::size_t m = measure.rows.size();
  if (m == 0) return;
  const std::size_t n = table.rows.size();
  std::vector<double> heights(m);
  for (std::size_t i = 0; i < m; ++i) heights[i] = measure.rows[i].height;

  std::size_t header_count = 0;
  while (header_count < n && table.rows[header_count].is_header.value_or(false)) ++header_count;
  double header_height = 0;
  for (std::size_t i = 0; i < std::min(header_count, m); ++i) header_height += heights[i];
  const RowBreakPlan& plan = table_row_breaks(table, measure, paginator);
  if (paginator.failure()) return;
  const auto first_piece = [&](std::size_t row) {
    if (cant_split(table, row)) return heights[row];
    return first_break_after(plan, row, 0).value_or(heights[row]);
  };
  const double first_need = header_height + (header_count < m ? first_piece(header_count) : 0);
  std::vector<double> chain = keep_chains(table, heights);
  const TableRows rows{table, measure, plan, std::move(heights), header_count, header_height, std::move(chain)};

  std::size_t i = 0;
  double w = 0;
  while (i < m && !paginator.failure()) {
    const ColumnCursor& cur = paginator.current();
    const double capacity_full = cur.bottom - cur.top;
    const double left = cur.bottom - cur.y;
    const double rest = rows.heights[i] - w;
    const bool first = i == 0 && w == 0;
    if (i < n && w == 0 && unsplittable(table, i) && rest > left && cur.y != cur.top) {
      paginator.fit_height(rest);
      continue;
    }
    const double carried = first ? cur.spacing_after : 0;
    if (first && header_count > 0) {
      const double t = first_need <= capacity_full ? first_need : header_height;
      if (capacity_full >= t && t + carried > left && cur.y != cur.top) {
        paginator.fit_height(t + carried);
        continue;
      }
    }
    double repeated = 0;
    if (i >= header_count && header_count > 0) {
      double piece = rows.heights[i];
      if (!(i < n && w == 0 && cant_split(table, i))) piece = first_break_after(plan, i, w).value_or(rows.heights[i]);
      if (capacity_full >= std::max(piece - w, 0.0) + header_height) repeated = header_height;
    }
    const double avail = left - carried - repeated;
    const double capacity = capacity_full - repeated;
    if (rows.chain[i] > avail && capacity >= rows.chain[i] && w == 0 && cur.y != cur.top) {
      paginator.fit_height(repeated + rows.chain[i] + carried);
      continue;
    }

    const RowsTaken taken = take_rows(rows, i, w, avail, capacity);
    place_table_fragment(rows, paginator, i, w, taken, repeated, fixed_x);
    if (paginator.failure()) return;
    if (taken.cut) {
      i = taken.end - 1;
      w = *taken.cut;
    } else {
      i = taken.end;
      w = 0;
    }
    if (i >= m) break;
    paginator.fit_height(next_fragment_need(rows, i, w, capacity_full));
  }
}

}  // namespace qo::layout
