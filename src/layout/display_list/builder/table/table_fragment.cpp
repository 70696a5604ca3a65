/*
 * Turns one placed piece of a table into display primitives. paintTableFragment guards the nesting
 * depth, then paint_fragment fills a TablePaint that the later steps share: row tops, grid slots,
 * header rows and the height of the piece. From these it lists the rows and cells to show, appends
 * revision bars, cells and cut lines in that order, and finally stamps table metadata on what it
 * appended. Row tops must exist before the header rows are worked out, and the header height
 * before rows can be given their y.
 */
#include "layout/display_list/builder/table/table_fragment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "common/json/emit.h"
#include "layout/display_list/builder/content_control_stamp.h"
#include "layout/display_list/builder/table/table_paint.h"
#include "layout/display_list/builder/text_runs/structural_revision.h"

namespace qo::display_builder {

namespace {

using build_input::RevisionInfoIn;
using build_input::TableRowIn;
using display::round_display_number;

// The bar stands left of the table: with the fragment at x 100 it covers 90 to 92.
constexpr double kRevisionBarGap = 10;
constexpr double kRevisionBarWidth = 2;
constexpr std::string_view kInsertionColor = "#2e7d32";
constexpr std::string_view kDeletionColor = "#c62828";

// A string id is used without JSON quotes; other ids become compact JSON text.
// stamp_table_metadata compares these keys to tell this table from a nested one.
std::string table_key_of(const json::Value& id) {
  if (id.is_string()) return std::string(id.as_string());
  return json::to_compact_text(id);
}

std::vector<double> table_row_tops(const build_input::TableExtentIn& measure) {
  std::vector<double> tops;
  tops.reserve(measure.rows.size() + 1);
  tops.push_back(0);
  double sum = 0;
  for (const auto& row : measure.rows) {
    sum += row.height;
    tops.push_back(std::round(sum));
  }
  return tops;
}

// Places every cell of the table on the grid. Columns covered by a merge from a row above are
// held per row as intervals, so a span as wide or tall as a 32-bit count costs one entry per
// row that exists.
void place_grid(TablePaint& table) {
  const auto& rows = table.block.rows;
  const auto& widths = table.measure.column_widths;
  // Left edges of the columns, with the full width last: widths 50, 30 and 20 give 0, 50, 80 and
  // 100.
  std::vector<double> prefix(widths.size() + 1, 0);
  for (std::size_t i = 0; i < widths.size(); ++i) prefix[i + 1] = prefix[i] + widths[i];
  const double total = prefix.back();
  // Columns past the last one are held at the table's far edge, so a cell lying wholly outside the
  // grid gets width 0 instead of reading out of range.
  const auto edge = [&](std::uint64_t col) { return prefix[std::min<std::uint64_t>(col, widths.size())]; };
  const bool bidi = table.block.bidi.value_or(false);

  // For each row, half-open column intervals taken by merges that start higher up. Only rows below
  // the current one are added to, so a row's list is complete when the loop reaches it.
  std::vector<std::vector<std::pair<std::uint64_t, std::uint64_t>>> covered(rows.size());
  table.row_first_slot.reserve(rows.size() + 1);
  for (std::uint64_t r = 0; r < rows.size(); ++r) {
    table.row_first_slot.push_back(table.slots.size());
    auto& spans = covered[r];
    // Intervals arrive in the order of the rows that made them, not by column. skip_covered walks
    // the list once without going back, so it needs them sorted.
    std::ranges::sort(spans);
    std::size_t next_span = 0;
    std::uint64_t c = 0;
    // Moves c to the next free column. With intervals 0 to 1 and 1 to 3, a start at 0 ends at 3.
    // The max keeps c from moving back when an interval ends before a wide cell that was already
    // placed.
    const auto skip_covered = [&] {
      while (next_span < spans.size() && spans[next_span].first <= c) {
        c = std::max(c, spans[next_span].second);
        ++next_span;
      }
    };
    skip_covered();
    for (std::size_t i = 0; i < rows[r].cells.size(); ++i) {
      const auto& cell = rows[r].cells[i];
      // A missing or zero span counts as 1, so each cell takes at least one column and one row.
      const std::uint64_t s = std::max<std::uint64_t>(1, cell.col_span.value_or(1));
      const std::uint64_t v = std::max<std::uint64_t>(1, cell.row_span.value_or(1));
      double x = edge(c);
      const double width = edge(saturatingAdd(c, s)) - x;
      // Mirrors the cell for a right-to-left table: in a total of 100, a first cell 50 wide moves
      // from x 0 to 50. The slot keeps its logical column.
      if (bidi) x = total - x - width;
      table.slots.push_back(GridSlot{r, i, c, s, v, x, width});
      // A merge is cut at the last row of the block: a span of 3 starting in row 0 of a two-row
      // table reserves columns in row 1 only.
      const std::uint64_t last_row = std::min<std::uint64_t>(rows.size(), saturatingAdd(r, v));
      for (std::uint64_t below = r + 1; below < last_row; ++below)
        covered[below].emplace_back(c, saturatingAdd(c, s));
      c = saturatingAdd(c, s);
      skip_covered();
    }
    // Swapping with an empty vector gives the memory back at once, which clear() need not do.
    // Nothing reads this row's intervals again.
    std::vector<std::pair<std::uint64_t, std::uint64_t>>().swap(spans);
  }
  // Closing entry, so that the slots of row r run from row_first_slot[r] to row_first_slot[r + 1]
  // for the last row too.
  table.row_first_slot.push_back(table.slots.size());
}

void set_header_rows(TablePaint& table) {
  const auto& f = table.fragment;
  // Headers are repeated only in a piece carried over from an earlier one. In the first piece the
  // count is 0 and header rows are painted as ordinary rows.
  table.header_count = f.carried_from_prev.value_or(false) && f.header_row_count ? *f.header_row_count : 0;
  std::uint64_t marked = 0;
  while (marked < table.block.rows.size() && table.block.rows[marked].is_header.value_or(false)) ++marked;
  // Only the unbroken run of marked rows from row 0 counts; a marked row after an unmarked one is
  // ignored.
  table.header_total = std::max(table.header_count, marked);
  const std::uint64_t repeated = std::min(table.header_count, table.measured_rows());
  for (std::uint64_t i = 0; i < repeated; ++i) table.header_height += table.measure.rows[i].height;
}

// A row to show, with y measured from the fragment's top. first_row asks for the top border on a
// row that opens the piece.
struct PaintedRow {
  std::uint64_t row = 0;
  double y = 0;
  bool first_row = false;
};

// Lists the repeated header rows from y 0 down, then the body rows shifted to start below them.
// With a header height of 20, a first row whose top is 200 and 15 of it already shown, top_offset
// is 215 and the row gets y 5, so its hidden part lies above the body's start at 20.
std::vector<PaintedRow> rows_to_paint(const TablePaint& table, double top_offset) {
  std::vector<PaintedRow> painted;
  const auto& f = table.fragment;
  const std::uint64_t repeated = std::min(table.header_count, table.measured_rows());
  double y = 0;
  for (std::uint64_t i = 0; i < repeated; ++i) {
    painted.push_back({i, y, i == 0});
    y += table.measure.rows[i].height;
  }
  const std::uint64_t end = std::min<std::uint64_t>(table.block.rows.size(), f.row_end);
  // The first body row gets a top border here only if the piece continues the table, repeats no
  // header and starts at a whole row. When the row itself is split, paint_cut_lines handles that
  // edge.
  const bool continues_plain =
      table.header_count == 0 && f.carried_from_prev.value_or(false) && (!f.clip_top || *f.clip_top == 0);
  for (std::uint64_t r = f.row_start; r < end; ++r)
    painted.push_back({r, table.header_height + table.top_of(r) - top_offset, r == f.row_start && continues_plain});
  return painted;
}

// Collects merges reaching in from above first, then the cells that start in the shown rows. A
// cell in row 3 with a span of 4 covers rows 3 to 6, so a piece starting at row 5 shows it again,
// placed from its original top. Merges that start in a repeated header row are left out of the
// first pass, because the second adds them with that row.
std::vector<CellPaintEntry> paint_entries(const TablePaint& table, const std::vector<PaintedRow>& rows,
                                          double top_offset) {
  std::vector<CellPaintEntry> entries;
  const std::uint64_t start = table.fragment.row_start;
  for (std::size_t i = 0; i < table.slots.size(); ++i) {
    const GridSlot& slot = table.slots[i];
    if (slot.row >= start) break;  // slots are in row order
    if (slot.row_span >= 2 && start < saturatingAdd(slot.row, slot.row_span) && slot.row >= table.header_count)
      entries.push_back({i, table.header_height + table.top_of(slot.row) - top_offset,
                         table.span_height(slot.row, slot.row_span), false, false});
  }
  for (const PaintedRow& row : rows) {
    // Repeated rows are limited by the measured rows, not by the block's, so the index is checked
    // before it is used on row_first_slot.
    if (row.row >= table.block.rows.size()) continue;
    for (std::size_t i = table.row_first_slot[row.row]; i < table.row_first_slot[row.row + 1]; ++i) {
      const GridSlot& slot = table.slots[i];
      entries.push_back({i, row.y, table.span_height(row.row, slot.row_span), row.row == 0 || row.first_row, true});
    }
  }
  return entries;
}

const std::optional<RevisionInfoIn>& row_revision(const TableRowIn& row, bool insertion) {
  return insertion ? row.tracked_ins : row.tracked_del;
}

// The kind the whole table was tracked as: every row inserted (else deleted) by one author at
// one date.
std::optional<bool> whole_table_revision(const std::vector<TableRowIn>& rows) {
  if (rows.empty()) return std::nullopt;
  // Insertion is tried first, so a table whose rows all carry both matching marks is reported as
  // inserted. A missing author equals an empty one.
  for (const bool insertion : {true, false}) {
    const auto& first = row_revision(rows.front(), insertion);
    if (!first) continue;
    const bool same = std::ranges::all_of(rows, [&](const TableRowIn& row) {
      const auto& info = row_revision(row, insertion);
      return info && info->author.value_or("") == first->author.value_or("") && info->date == first->date;
    });
    if (same) return insertion;
  }
  return std::nullopt;
}

void push_revision_bar(TablePaint& table, double top, double height, const RevisionInfoIn& info, bool insertion,
                       display::StructuralRevisionScope scope, std::optional<std::uint64_t> row_index) {
  display::RectPrimitive bar;
  bar.x = round_display_number(table.fragment.x - kRevisionBarGap);
  bar.y = round_display_number(top);
  bar.w = round_display_number(kRevisionBarWidth);
  bar.h = round_display_number(height);
  bar.fill = std::string(insertion ? kInsertionColor : kDeletionColor);
  auto& metadata = bar.metadata.edit();
  setTableBlockId(metadata, table.fragment.block_id);
  metadata.structural_revision = structuralRevisionMeta(
      info, scope, insertion ? display::StructuralRevisionKind::Ins : display::StructuralRevisionKind::Del,
      row_index);
  table.primitives.push_back(std::move(bar));
}

void paint_revision_bars(TablePaint& table, const std::vector<PaintedRow>& rows) {
  const auto& block_rows = table.block.rows;
  // One bar along the whole piece replaces the row bars when all rows share the same revision.
  if (const auto insertion = whole_table_revision(block_rows)) {
    push_revision_bar(table, table.fragment.y, table.fragment_height, *row_revision(block_rows.front(), *insertion),
                      *insertion, display::StructuralRevisionScope::Table, std::nullopt);
    return;
  }
  for (const PaintedRow& row : rows) {
    if (row.row >= block_rows.size()) continue;
    const TableRowIn& tracked = block_rows[row.row];
    // For a single row, deletion wins when both marks are present.
    const bool insertion = !tracked.tracked_del;
    const auto& info = insertion ? tracked.tracked_ins : tracked.tracked_del;
    if (!info) continue;
    const double row_top = table.fragment.y + row.y;
    // The bar is held inside the piece: a row starting 15 above the fragment's top and 40 high
    // gets a bar of 25 from that top. A row with nothing left gets no bar.
    const double top = std::max(row_top, table.fragment.y);
    const double bottom =
        std::min(row_top + (table.top_of(row.row + 1) - table.top_of(row.row)), table.fragment_bottom);
    if (bottom - top > 0)
      push_revision_bar(table, top, bottom - top, *info, insertion, display::StructuralRevisionScope::Row, row.row);
  }
}

// The top cut is placed under the repeated headers, the bottom one at the fragment's height. A
// clip within a row takes precedence over a plain carry-over on either side.
void paint_cut_lines(TablePaint& table) {
  const auto& f = table.fragment;
  const auto cut = [&](std::uint64_t row, CutSide side, double offset, bool only_continuing) {
    tableCutLines(table.primitives, table.slots, table.block.rows, f, table.key, row, side, offset, only_continuing);
  };
  if (f.clip_top && *f.clip_top > 0)
    cut(f.row_start, CutSide::Top, table.header_height, false);
  else if (f.carried_from_prev.value_or(false))
    cut(f.row_start, CutSide::Top, table.header_height, true);
  // Raising row_end to at least 1 keeps the unsigned subtraction from wrapping when it is 0.
  const std::uint64_t last = std::max<std::uint64_t>(f.row_end, 1) - 1;
  if (f.clip_bottom)
    cut(last, CutSide::Bottom, table.fragment_height, false);
  else if (f.carried_to_next.value_or(false))
    cut(last, CutSide::Bottom, table.fragment_height, true);
}

// Works for every kind in the variant, so a new primitive kind needs a metadata member with edit()
// too.
display::PrimitiveMetadata& table_metadata_of(display::Primitive& primitive) {
  return std::visit([](auto& p) -> display::PrimitiveMetadata& { return p.metadata.edit(); }, primitive);
}

// Lines with another role, such as paragraph borders, carry no table metadata; primitives that are
// not lines do.
bool takes_table_metadata(const display::Primitive& primitive) {
  const auto* line = std::get_if<display::LinePrimitive>(&primitive);
  return !line || line->role == display::LineRole::TableBorder || line->role == display::LineRole::TableCut;
}

// Every primitive of the fragment names the table; those of a nested table already name their own
// and are linked to this one as their parent, unless a deeper level linked them already.
void stamp_table_metadata(TablePaint& table, std::size_t start) {
  display::TableMetadata own;
  own.table_id = table.key;
  own.row_start = table.fragment.row_start;
  own.row_end = table.fragment.row_end;
  own.row_count = table.block.rows.size();
  own.column_count = table.measure.column_widths.size();
  if (table.header_total > 0) own.header_row_count = table.header_total;
  own.caption = table.block.caption;
  own.description = table.block.description;
  for (auto& primitive : table.primitives.from(start)) {
    if (!takes_table_metadata(primitive)) continue;
    auto& metadata = table_metadata_of(primitive);
    // With C nested in B and B in A, a primitive of C first names C, then gets B as parent, and A
    // leaves that link alone. Comparing the keys keeps a table from becoming its own parent.
    if (!metadata.table)
      metadata.table = own;
    else if (metadata.table->table_id != table.key && !metadata.table->parent_table_id)
      metadata.table->parent_table_id = table.key;
  }
  stampSdtAttrs(table.primitives.from(start), table.block.sdt_groups);
}

void paint_fragment(Primitives& primitives, const build_input::TableFragmentIn& fragment,
                    const build_input::TableBlockIn& block, const build_input::TableExtentIn& measure,
                    const PageContext& context) {
  // Marks where this table's output begins, so the stamping at the end leaves earlier primitives
  // untouched.
  const std::size_t start = primitives.size();
  TablePaint table{primitives, fragment, block, measure, context};
  table.key = table_key_of(fragment.block_id);
  table.row_tops = table_row_tops(measure);
  place_grid(table);
  set_header_rows(table);
  // The position in the whole table that meets the top of the body area; subtracting it turns
  // table positions into fragment positions.
  const double top_offset = table.top_of(fragment.row_start) + fragment.clip_top.value_or(0);
  // Without a bottom clip the height comes from the rows: a header of 20, an end at 300 and an
  // offset of 215 give 105. top_of answers 0 beyond its last entry, so row_end must stay within
  // the measured rows.
  table.fragment_height = fragment.clip_bottom ? std::round(fragment.height)
                                               : table.header_height + table.top_of(fragment.row_end) - top_offset;
  table.fragment_bottom = fragment.y + table.fragment_height;

  const std::vector<PaintedRow> rows = rows_to_paint(table, top_offset);
  paint_revision_bars(table, rows);
  for (const CellPaintEntry& entry : paint_entries(table, rows, top_offset)) paintTableCell(table, entry);
  paint_cut_lines(table);
  stamp_table_metadata(table, start);
}

}  // namespace

// Compares before adding, since max - b cannot wrap while a + b could.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// An id that is neither a number nor a string writes nothing.
void setTableBlockId(display::PrimitiveMetadata& metadata, const json::Value& id) {
  if (id.is_number()) metadata.block_id = id.as_number();
  if (id.is_string()) metadata.block_key = std::string(id.as_string());
}

// Uses the rounded tops, so cells end exactly where the next row begins. With tops 0, 10, 21 and
// 31, row 1 with a span of 5 stops at row 3 and is 21 high.
double TablePaint::span_height(std::uint64_t row, std::uint64_t span) const {
  if (span < 2) return top_of(row + 1) - top_of(row);
  const std::uint64_t end = std::min(measured_rows(), saturatingAdd(row, span));
  return top_of(end) - top_of(row);
}

bool TablePaint::on_left_edge(const GridSlot& slot) const {
  // A right-to-left grid runs from the right: its first column stands on the right edge.
  if (block.bidi.value_or(false)) return saturatingAdd(slot.col, slot.col_span) >= measure.column_widths.size();
  return slot.col == 0;
}

void paintTableFragment(Primitives& primitives, const build_input::TableFragmentIn& fragment,
                        const build_input::TableBlockIn& block, const build_input::TableExtentIn& measure,
                        const PageContext& context) {
  // The outermost call supplies the counter and inner ones share it through the context. It lives
  // on this stack frame, so the copied context must not outlive the call. When enter() refuses,
  // nothing is painted and leave() is not called.
  NestingCounter own_nesting;
  PageContext nested = context;
  if (!nested.nesting) nested.nesting = &own_nesting;
  if (!nested.nesting->enter()) return;
  paint_fragment(primitives, fragment, block, measure, nested);
  nested.nesting->leave();
}

}  // namespace qo::display_builder
