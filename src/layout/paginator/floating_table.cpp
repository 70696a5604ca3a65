/*
 * Puts tables on the pages being built. layout_table hands an ordinary table to place_table and a
 * floating one to place_floating_table. The latter sends a table taller than an empty column
 * through place_table as well; for the others it takes a position from float_placement and chooses
 * between one break to a new page, flowing the table from its own y, and adding it whole as one
 * fragment. In that last case the cursor stays put when text fits beside the table and otherwise
 * ends up below it. The paginator carries the state between these steps.
 */
#include <cmath>
#include <expected>
#include <limits>
#include <optional>
#include <string_view>

#include "common/json/codec.h"
#include "layout/input/block_id_json.h"
#include "layout/paginator/block_loop.h"

namespace qo::layout {

namespace {

constexpr double kWrapRoom = 24;  // free width beside a floating table that lets text run on

// NaN and infinite offsets count as absent, so placement falls through to the keyword or the
// default.
std::optional<double> finite_offset(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

struct Frame {
  double start;
  double end;
};

// An ordinary table placed whole on the page, which a page-anchored table would push down.
bool whole_table(const Fragment& fragment) {
  const auto* table = std::get_if<TableFragment>(&fragment);
  return table && !table->is_floating.value_or(false) && table->carried_from_prev == false && table->row_start == 0 &&
         table->carried_to_next == false && !table->clip_top && !table->clip_bottom;
}

// Where a floating table stands on the page of the cursor, and what its place was taken from.
struct FloatPlacement {
  double x = 0;
  double y = 0;
  std::optional<double> offset_y;  // the table's own finite vertical offset
  std::string_view vertical_anchor;
  double column_left = 0;
  double column_right = 0;
};

// Works out x and y separately: an anchor picks the frame, then a finite offset wins over a
// keyword, and for x a keyword wins over the table's justification. Nothing is clamped, so an
// offset may put the table outside its frame.
FloatPlacement float_placement(const TableBlock& table, const TableExtent& measure, const Paginator& paginator,
                               const ColumnCursor& cur) {
  const FloatingTablePosition& floating = *table.floating;
  const double width = measure.total_width;
  const double height = measure.total_height;
  const LayoutPage& page = paginator.pages[cur.page_index];
  FloatPlacement at;
  // With columns 300 wide, a gap of 20 and a left margin of 96, column index 1 runs from 416 to
  // 716.
  at.column_left =
      (paginator.column_width + paginator.columns.gap) * static_cast<double>(cur.column_index) + paginator.margins.left;
  at.column_right = at.column_left + paginator.column_width;
  const bool even_page = page.number % 2 == 0;

  // A missing horizontal anchor means the page margins, but a missing vertical one means "text",
  // whose frame starts at the cursor.
  Frame across{page.margins.left, page.size.w - page.margins.right};
  if (floating.horz_anchor == "page") across = {0, page.size.w};
  if (floating.horz_anchor == "text") across = {at.column_left, at.column_right};
  at.vertical_anchor = floating.vert_anchor ? std::string_view(*floating.vert_anchor) : "text";
  Frame down{page.margins.top, page.size.h - page.margins.bottom};
  if (at.vertical_anchor == "page") down = {0, page.size.h};
  if (at.vertical_anchor == "text") down = {cur.y, page.size.h - page.margins.bottom};

  const auto right_edge = across.end - width;
  // In a frame from 96 to 720 a table 400 wide gets 96 + (624 - 400) * 0.5 = 208.
  const auto centred = across.start + (across.end - across.start - width) * 0.5;
  at.x = across.start;
  if (const auto offset = finite_offset(floating.tblp_x)) {
    at.x = across.start + *offset;
  } else if (floating.tblp_x_spec) {
    const std::string_view keyword = *floating.tblp_x_spec;
    if (keyword == "right") at.x = right_edge;
    if (keyword == "center") at.x = centred;
    // The two sides swap with the page number's parity: inside is the right edge on page 2 and the
    // left edge on page 3.
    if (keyword == "inside") at.x = even_page ? right_edge : across.start;
    if (keyword == "outside") at.x = even_page ? across.start : right_edge;
  } else if (table.justification == "right") {
    at.x = right_edge;
  } else if (table.justification == "center") {
    at.x = centred;
  }
  // The cursor's y stands when there is neither offset nor keyword, and for "inline"; a keyword
  // not named below, such as "top", goes to the frame's start.
  at.y = cur.y;
  at.offset_y = finite_offset(floating.tblp_y);
  if (at.offset_y) {
    at.y = down.start + *at.offset_y;
  } else if (floating.tblp_y_spec) {
    const std::string_view keyword = *floating.tblp_y_spec;
    if (keyword == "center")
      at.y = down.start + (down.end - down.start - height) * 0.5;
    else if (keyword == "bottom" || keyword == "outside")
      at.y = down.end - height;
    else if (keyword != "inline")
      at.y = down.start;
  }
  return at;
}

// True when a whole ordinary table on the page overlaps the floating table placed at `at` and
// the two would not fit above the column's bottom; the paginator's failure once the step budget
// is spent.
std::expected<bool, LayoutFailure> pushes_table_off(Paginator& paginator, const LayoutPage& page, const TableBlock& table, const TableExtent& measure,
                      const FloatPlacement& at, double bottom) {
  const double width = measure.total_width;
  const double height = measure.total_height;
  for (const Fragment& fragment : page.fragments) {
    paginator.count_step();
    if (paginator.failure()) return std::unexpected(*paginator.failure());
    if (!whole_table(fragment)) continue;
    const auto& f = std::get<TableFragment>(fragment);
    // Boxes that merely touch do not overlap. The fit is tested as if the ordinary table stood
    // below the floating one: with the float at y 100, 200 high and a gap of 10, an ordinary table
    // 700 high needs 1010 and misses a bottom of 960, while one 600 high needs 910 and fits. A
    // negative gap counts as 0.
    if (f.x < at.x + width && at.x < f.x + f.width && f.y < at.y + height && at.y < f.y + f.height &&
        f.height + at.y + height + std::max(table.floating->bottom_from_text.value_or(0), 0.0) > bottom)
      return true;
  }
  return false;
}

}  // namespace

LayoutStatus layout_table(const MeasuredBlock& measured, Paginator& paginator) {
  const auto* measure = std::get_if<TableExtent>(&measured.measure);
  // A wrong measure is reported as a failure, but the block itself must hold a TableBlock, since
  // std::get throws otherwise.
  if (!measure) return std::unexpected(LayoutFailure::invalid("layoutTable: expected table measure"));
  const auto& table = std::get<TableBlock>(measured.block);
  if (table.floating)
    return place_floating_table(table, *measure, paginator,
                                paginator.page_size.w - paginator.margins.left - paginator.margins.right);
  place_table(table, *measure, paginator, std::nullopt);
  if (paginator.failure()) return std::unexpected(*paginator.failure());
  return {};
}

LayoutStatus place_floating_table(const TableBlock& table, const TableExtent& measure, Paginator& paginator,
                                  double body_width) {
  // After a page break for an overlap the table is placed once more, on the new page.
  for (int attempt = 0;; ++attempt) {
    if (table.rows.empty() || measure.rows.empty())
      return std::unexpected(LayoutFailure::unsupported("floating table without measurable rows"));
    const FloatingTablePosition& floating = *table.floating;
    const double width = measure.total_width;
    const double height = measure.total_height;
    const auto flowed = [&](std::optional<double> fixed_x) -> LayoutStatus {
      place_table(table, measure, paginator, fixed_x);
      if (paginator.failure()) return std::unexpected(*paginator.failure());
      return {};
    };
    {
      const ColumnCursor& cur = paginator.current();
      // Compared with the full column and not with the room left, so a table that merely starts
      // too low is still handled as a float.
      if (height > cur.bottom - cur.top) return flowed(std::nullopt);
    }
    // Such a table sits at the cursor, so a column with enough room is sought first. This has to
    // precede reading the cursor and the placement, because it may change column or page.
    if (!floating.tblp_y && (!floating.tblp_y_spec || *floating.tblp_y_spec == "inline")) paginator.fit_height(height);
    ColumnCursor& cur = paginator.current();
    const std::size_t cursor_index = paginator.cursors.size() - 1;
    const LayoutPage& page = paginator.pages[cur.page_index];
    const FloatPlacement at = float_placement(table, measure, paginator, cur);
    const double x = at.x;
    const double y = at.y;

    const double left_gap = finite_offset(floating.left_from_text).value_or(0);
    const double right_gap = finite_offset(floating.right_from_text).value_or(0);
    // Room on one side is enough. In a column from 96 to 720, a table at x 96 that is 500 wide
    // with a right gap of 10 leaves 114; at 600 wide it leaves 14, and neither side reaches 24.
    const bool wrap_room =
        at.column_right - (x + width + right_gap) >= kWrapRoom || x - left_gap - at.column_left >= kWrapRoom;
    // "page" and "text" both have four letters, so the length tells them from "margin"; a missing
    // anchor is treated as text.
    const bool other_vertical = floating.vert_anchor && floating.vert_anchor->size() != 4;
    const bool single_column = std::fabs(body_width - paginator.column_width) < std::numeric_limits<double>::epsilon();
    const double bottom_gap = finite_offset(floating.bottom_from_text).value_or(0);

    if (!wrap_room && !other_vertical) {
      if (at.vertical_anchor == "page" && at.offset_y && single_column && y >= cur.top && y + height <= cur.bottom &&
          attempt == 0) {
        const auto pushed_off = pushes_table_off(paginator, page, table, measure, at, cur.bottom);
        if (!pushed_off) return std::unexpected(pushed_off.error());
        if (*pushed_off) {
          // The break may bring in pending page geometry, hence the new body width and the
          // restart, which reads cursor, page and placement again. The test on attempt lets this
          // happen once, so the loop ends.
          paginator.page_break();
          body_width = paginator.page_size.w - paginator.margins.left - paginator.margins.right;
          continue;
        }
      }
      // A text-anchored table that starts at or below the cursor and overruns the column is flowed
      // instead of set whole: at y 700 and 400 high it would end at 1100, beyond a bottom of 960.
      const bool spec_inside_outside = floating.tblp_x_spec == "inside" || floating.tblp_x_spec == "outside";
      if (single_column && at.vertical_anchor == "text" && !spec_inside_outside && y >= cur.y &&
          y + height > cur.bottom) {
        // place_table is given no y, so the cursor has to carry it.
        cur.y = y;
        if (auto placed = flowed(x); !placed) return placed;
        // The cursor is asked for again, as the table may have ended in another column or page.
        if (floating.bottom_from_text && std::isfinite(*floating.bottom_from_text) && *floating.bottom_from_text > 0)
          paginator.current().y += *floating.bottom_from_text;
        return {};
      }
    }

    TableFragment fragment;
    fragment.block_id = table.id;
    fragment.x = x;
    fragment.y = y;
    fragment.width = width;
    fragment.pm_start = table.pm_start;
    fragment.pm_end = table.pm_end;
    // The row range takes in the whole table, and is_floating keeps the fragment out of
    // whole_table and out of the pieces that push_down_below_band moves.
    fragment.row_end = table.rows.size();
    fragment.height = height;
    fragment.is_floating = true;
    paginator.count_result_bytes(256 + json::text_length(table.id, kBlockIdJson));
    paginator.push_fragment(std::move(fragment));
    // Text can run on beside the table, so the cursor is left where it is.
    if (wrap_room) return {};

    // For a page-anchored table with its own offset, content already in its band may move down
    // instead; push_down_below_band then moves the cursor too.
    ColumnCursor& after = paginator.cursors[cursor_index];
    if (!other_vertical && at.offset_y && at.vertical_anchor == "page" && y >= after.top &&
        after.bottom >= y + height + bottom_gap && paginator.push_down_below_band(cursor_index, y, y + height + bottom_gap))
      return {};
    // The height is added to the cursor or the table's top, whichever is lower on the page: cursor
    // 300, table at 100, height 200 and gap 10 give 510. The test that follows keeps a large
    // negative gap from pulling the cursor up.
    const double below = std::max(after.y, y) + height + bottom_gap;
    if (after.y < below) after.y = below;
    if (paginator.failure()) return std::unexpected(*paginator.failure());
    return {};
  }
}

}  // namespace qo::layout
