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
  const std::vector<double> chain = keep_chains(table, heights);
  const std::uint64_t id_length = json::text_length(table.id, kBlockIdJson);

  std::size_t i = 0;
  double w = 0;
  while (i < m && !paginator.failure()) {
    const ColumnCursor& cur = paginator.current();
    const double capacity_full = cur.bottom - cur.top;
    const double left = cur.bottom - cur.y;
    const double rest = heights[i] - w;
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
      double piece = heights[i];
      if (!(i < n && w == 0 && cant_split(table, i))) piece = first_break_after(plan, i, w).value_or(heights[i]);
      if (capacity_full >= std::max(piece - w, 0.0) + header_height) repeated = header_height;
    }
    const double avail = left - carried - repeated;
    const double capacity = capacity_full - repeated;
    if (chain[i] > avail && capacity >= chain[i] && w == 0 && cur.y != cur.top) {
      paginator.fit_height(repeated + chain[i] + carried);
      continue;
    }

    // Rows taken for this fragment; `cut` is the offset inside the last one when it is cut.
    double taken = 0;
    std::size_t end = i;
    std::optional<double> cut;
    const auto try_cut = [&](std::size_t row, double from, double space) {
      if (cant_split(table, row) && heights[row] <= capacity) return false;
      std::optional<double> best;
      for (double offset : plan.row_breaks[row])
        if (from < offset && offset <= space + from) best = offset;
      if (!best) return false;
      taken += *best - from;
      cut = *best;
      end = row + 1;
      return true;
    };
    if (avail >= rest) {
      taken = rest;
      end = i + 1;
      for (std::size_t k = i + 1; k < m; ++k) {
        if (capacity >= chain[k] && chain[k] > avail - taken) break;
        if (taken + heights[k] <= avail) {
          taken += heights[k];
          end = k + 1;
          continue;
        }
        try_cut(k, 0, avail - taken);
        break;
      }
    } else if (!try_cut(i, w, avail)) {
      taken = rest;  // no offset fits: the rest of the row overflows the column
      end = i + 1;
    }

    TableFragment fragment;
    fragment.block_id = table.id;
    fragment.width = measure.total_width;
    fragment.pm_start = table.pm_start;
    fragment.pm_end = table.pm_end;
    fragment.row_start = i;
    fragment.row_end = end;
    fragment.height = taken + repeated;
    if (fixed_x) fragment.is_floating = true;
    fragment.carried_from_prev = !first;
    fragment.carried_to_next = end < m || cut.has_value();
    if (repeated > 0) fragment.header_row_count = static_cast<double>(header_count);
    if (w > 0) fragment.clip_top = w;
    if (cut) fragment.clip_bottom = *cut;
    paginator.count_result_bytes(256 + id_length);
    paginator.place_fragment(std::move(fragment), taken + repeated, 0, 0);
    if (paginator.failure()) return;
    // The x of the column the fragment landed in.
    const ColumnCursor& landed = paginator.current();
    auto& placed = std::get<TableFragment>(paginator.pages[landed.page_index].fragments.back());
    placed.x = fixed_x ? *fixed_x : table_x(table, measure, paginator, landed);
    paginator.fragments_moved();

    if (cut) {
      i = end - 1;
      w = *cut;
    } else {
      i = end;
      w = 0;
    }
    if (i >= m) break;
    double next = heights[i] - w;
    if (!(w == 0 && i < n && cant_split(table, i))) {
      if (const auto offset = first_break_after(plan, i, w)) next = *offset - w;
    }
    if (i >= header_count && header_height + next <= capacity_full) next += header_height;
    paginator.fit_height(next);
  }
}

}  // namespace qo::layout
