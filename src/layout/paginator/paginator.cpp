/*
 * Keeps the pages built so far and, for each page opened, a cursor with the current column and the
 * next free y. place_fragment drives the usual path: it merges spacing, asks fit_height for a
 * column, which moves on through advance and new_page, then writes the position and lowers the
 * cursor. Section geometry either applies at once or waits as pending values for new_page. Steps
 * and result bytes are counted against limits; passing one records a failure, which ends the
 * search in fit_height and keeps advance from opening pages, and callers have to ask for it.
 */
#include "layout/paginator/paginator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "common/json/codec.h"
#include "layout/input/page_geometry_json.h"
#include "layout/paginator/flow_math.h"

namespace qo::layout {

namespace {



bool is_finite_number(double value) { return std::isfinite(value); }

std::uint64_t columns_text_length(const ColumnLayout& columns) {
  return json::text_length(columns, kColumnLayoutJson);
}

}  // namespace

ColumnLayout single_column() { return ColumnLayout{1, 0, std::nullopt, std::nullopt, std::nullopt}; }

PageMargins absolute_margins(PageMargins margins) {
  margins.top = std::fabs(margins.top);
  margins.bottom = std::fabs(margins.bottom);
  return margins;
}

// No page is opened here; the first one comes from new_page or from the first call of current().
Paginator::Paginator(const SectionGeometry& first, std::optional<ReservedHeights> reserved)
    : margins(absolute_margins(first.margins)),
      page_size(first.page_size),
      columns(first.columns.value_or(single_column())),
      footnote_reserved_heights(std::move(reserved)),
      column_top(margins.top),
      deepest_column_bottom(margins.top) {
  recompute_column_width();
}

void Paginator::recompute_column_width() {
  // A page 816 wide with margins of 96 and two columns 24 apart gives (816 - 192 - 24) / 2 = 300.
  column_width = (page_size.w - margins.left - margins.right - (columns.count - 1) * columns.gap) / columns.count;
  // Kept for new_page, which adds it to the byte count of the page; with one column the page
  // records no columns, so it is 0.
  columns_text_length_ = columns.count > 1 ? columns_text_length(columns) : 0;
}

void Paginator::count_steps(std::uint64_t steps) {
  // A single count above the budget is stored as budget plus one instead of being added, so a huge
  // value cannot wrap the sum.
  steps_ = steps > kMaxPaginationSteps ? kMaxPaginationSteps + 1 : steps_ + steps;
  if (steps_ > kMaxPaginationSteps)
    fail(LayoutFailure::invalid("layoutDocument: pagination exceeds 268435456 steps"));
}

void Paginator::count_result_bytes(std::uint64_t bytes) {
  result_bytes_ += bytes;
  if (result_bytes_ > kMaxResultBytes)
    fail(LayoutFailure::invalid("layoutDocument: layout result exceeds 268435456 bytes"));
}

double Paginator::reserved_footnote_height(std::uint32_t number) const {
  if (!footnote_reserved_heights) return 0;
  // The map is keyed by the page number in decimal text; a page without an entry reserves nothing.
  const auto found = footnote_reserved_heights->find(std::to_string(number));
  return found == footnote_reserved_heights->end() ? 0 : found->second;
}

std::size_t Paginator::new_page() {
  count_step();
  // Pending geometry takes effect here, before the page and its cursor copy the size and margins,
  // and the column width has to follow the new values.
  if (pending_page_size || pending_margins || pending_columns) {
    if (pending_page_size) page_size = *std::exchange(pending_page_size, std::nullopt);
    if (pending_margins) margins = *std::exchange(pending_margins, std::nullopt);
    if (pending_columns) columns = *std::exchange(pending_columns, std::nullopt);
    recompute_column_width();
  }
  const auto number = static_cast<std::uint32_t>(pages.size() + 1);
  const double reserved = reserved_footnote_height(number);
  LayoutPage& page = pages.emplace_back();
  page.number = number;
  page.size = page_size;
  page.margins = margins;
  if (columns.count > 1) page.columns = columns;
  if (reserved > 0) page.footnote_reserved_height = reserved;
  // The footnote reserve shortens the column: height 1056, bottom margin 96 and a reserve of 50
  // put the bottom at 910.
  cursors.push_back(ColumnCursor{pages.size() - 1, margins.top, 0, margins.top,
                                 page_size.h - margins.bottom - reserved, 0, std::nullopt});
  column_top = deepest_column_bottom = margins.top;
  count_result_bytes(256 + columns_text_length_);
  return cursors.size() - 1;
}

// Opens a page when there is none, so there is a cursor to return. Fetch it again after a step
// that may open a page, since the older cursor is then no longer the current one.
ColumnCursor& Paginator::current() {
  if (cursors.empty()) new_page();
  return cursors.back();
}

bool Paginator::page_is_untouched() {
  const ColumnCursor& cursor = current();
  return pages[cursor.page_index].fragments.empty() && cursor.y == cursor.top;
}

void Paginator::set_column_bottom(double y) {
  ColumnCursor& cursor = current();
  // The first call saves the real bottom and later calls leave it alone, so lowering the bottom
  // repeatedly does not lose it. advance restores it on reaching the last column.
  if (!cursor.unbalanced_bottom) cursor.unbalanced_bottom = cursor.bottom;
  cursor.bottom = y;
}

void Paginator::advance() {
  // An infinite suppression cancels the space before whatever fragment is placed first in the new
  // column.
  spacing_suppression = kInfinity;
  ColumnCursor& cursor = current();
  if (columns.count - 1 > static_cast<double>(cursor.column_index)) {
    count_step();
    deepest_column_bottom = max_of(deepest_column_bottom, cursor.y);
    ++cursor.column_index;
    cursor.y = column_top;
    cursor.spacing_after = 0;
    if (cursor.unbalanced_bottom && !(columns.count - 1 > static_cast<double>(cursor.column_index)))
      cursor.bottom = *std::exchange(cursor.unbalanced_bottom, std::nullopt);
  } else if (!failure_) {
    new_page();
  }
}

std::size_t Paginator::fit_height(double height) {
  // A height that is negative or not finite is treated as 0, which keeps it out of the comparisons
  // below.
  if (!is_finite_number(height) || height < 0) height = 0;
  current();
  while (!failure_) {
    const ColumnCursor& cursor = cursors.back();
    if (height <= cursor.bottom - cursor.y) break;
    if (height > cursor.bottom - cursor.top) {
      // Taller than an empty column: placed in place when the column is empty, else moved once.
      if (cursor.y != cursor.top) advance();
      break;
    }
    // Skipping stops one column short, so the advance that follows enters the last column and
    // restores its bottom.
    skip_like_columns(height);
    advance();
  }
  return cursors.size() - 1;
}

void Paginator::skip_like_columns(double height) {
  // From a fresh column every later column of the page but the last (which takes back a bottom
  // that balancing lowered) starts at the same place with the same bottom, so a block that
  // misses one misses them: move on to the last one at once, counting the same steps as moving
  // column by column.
  ColumnCursor& cursor = cursors.back();
  const double remaining = columns.count - 1 - static_cast<double>(cursor.column_index);
  // With five columns and the cursor at the top of column index 0, remaining is 4 and three
  // columns are skipped to index 3. With one column or fewer remaining there is nothing to skip.
  if (cursor.y != column_top || !(remaining > 1) || height <= cursor.bottom - cursor.y) return;
  const double steps_left = static_cast<double>(kMaxPaginationSteps - std::min(steps_, kMaxPaginationSteps));
  // The skip would exceed the budget, so the counter is set to its limit and one more step raises
  // the failure.
  if (remaining - 1 > steps_left) {
    steps_ = kMaxPaginationSteps;
    count_step();
    return;
  }
  const auto skipped = static_cast<std::uint64_t>(remaining - 1);
  steps_ += skipped;
  deepest_column_bottom = max_of(deepest_column_bottom, cursor.y);
  cursor.column_index += skipped;
  cursor.spacing_after = 0;
  spacing_suppression = kInfinity;
}

namespace {

template <class Visitor>
decltype(auto) with_geometry(Fragment& fragment, Visitor&& visit) {
  return std::visit([&](auto& f) -> decltype(auto) { return visit(f); }, fragment);
}

}  // namespace

void Paginator::place_fragment(Fragment fragment, double height, double spacing_before, double spacing_after) {
  // Neighbouring spacings merge to the larger one: 10 after the previous fragment and 16 before
  // this one leave a gap of 16, not 26.
  double before = max_of(spacing_before - spacing_suppression, 0);
  double gap = max_of(current().spacing_after, before);
  const std::size_t index = fit_height(gap + height);
  ColumnCursor& cursor = cursors[index];
  // Worked out again because fit_height may have changed column, which cancels the space before
  // and clears the cursor's spacing; the gap is then 0.
  before = max_of(spacing_before - spacing_suppression, 0);
  gap = max_of(cursor.spacing_after, before);
  const double x = (column_width + columns.gap) * static_cast<double>(cursor.column_index) + margins.left;
  const double y = cursor.y + gap;
  // A paragraph is as wide as the column it lands in, whichever column the fit moved it to.
  if (auto* paragraph = std::get_if<ParagraphFragment>(&fragment)) paragraph->width = column_width;
  const bool geometry_finite = with_geometry(fragment, [&](auto& f) {
    f.x = x;
    f.y = y;
    return is_finite_number(f.x) && is_finite_number(f.y) && is_finite_number(f.width) && is_finite_number(f.height);
  });
  // The check comes before the push, so a fragment with broken geometry does not reach the page
  // and the cursor stays where it was.
  if (!geometry_finite) {
    fail(LayoutFailure::invalid("Paginator: fragment geometry is not finite"));
    return;
  }
  pages[cursor.page_index].fragments.push_back(std::move(fragment));
  // The space after is not added to y but kept on the cursor, where the next fragment merges it
  // with its own space before.
  cursor.y = y + height;
  cursor.spacing_after = spacing_after;
  spacing_suppression = 0;
}

// Takes the fragment with the position the caller gave it and leaves the cursor alone; nothing is
// checked or counted here.
void Paginator::push_fragment(Fragment fragment) {
  pages[current().page_index].fragments.push_back(std::move(fragment));
}

void Paginator::page_break() {
  // The space after the last fragment carries over the break and is taken off the next space
  // before: 10 after and 16 before leave 6 at the top of the new page.
  if (!cursors.empty()) spacing_suppression = max_of(spacing_suppression, cursors.back().spacing_after);
  // On an untouched page the break adds nothing, so repeated breaks do not leave blank pages.
  if (page_is_untouched()) return;
  new_page();
}

std::uint32_t Paginator::section_break_page() {
  page_break();
  return pages[current().page_index].number;
}

bool Paginator::column_break() {
  const ColumnCursor& cursor = current();
  // At the very start of a page the break moves nothing, yet returns true as if a new page had
  // been reached.
  if (pages[cursor.page_index].fragments.empty() && cursor.y == cursor.top && cursor.column_index == 0) return true;
  // Read before advance, which changes the column index. The result is true when the break went to
  // a new page and false when it went to the next column.
  const bool next_column = columns.count - 1 > static_cast<double>(cursor.column_index);
  advance();
  return !next_column;
}

LayoutStatus Paginator::start_section(double width, double height, const PageMargins& section_margins,
                                      bool immediate) {
  // The values wait for new_page, so the current page keeps its geometry. The content height is
  // checked only on the immediate path.
  if (!immediate) {
    pending_page_size = Size{width, height};
    pending_margins = absolute_margins(section_margins);
    return {};
  }
  page_size = Size{width, height};
  margins = absolute_margins(section_margins);
  if (height - margins.bottom - margins.top <= 0)
    return std::unexpected(LayoutFailure::invalid("Paginator: section page size and margins yield no content area"));
  recompute_column_width();
  // Cleared so that an earlier deferred section does not override this one when the next page
  // opens.
  pending_page_size.reset();
  pending_margins.reset();
  // An empty page is refitted in place. A page already in use keeps its size, margins and cursor,
  // and the new geometry shows from the next page on.
  if (page_is_untouched()) {
    ColumnCursor& cursor = cursors.back();
    LayoutPage& page = pages[cursor.page_index];
    page.size = page_size;
    page.margins = margins;
    cursor.y = cursor.top = margins.top;
    cursor.bottom = height - margins.bottom - reserved_footnote_height(page.number);
    cursor.unbalanced_bottom.reset();
    column_top = deepest_column_bottom = margins.top;
  }
  return {};
}

namespace {

struct FlowPiece {
  std::size_t fragment;
  double top;
  double height;
  double unit;  // the height of one line or row
};

// Floating tables and text boxes, and anchored images, shapes and charts, stand out of the flow.
std::optional<FlowPiece> in_flow_piece(const Fragment& fragment, std::size_t index) {
  return std::visit(
      [&](const auto& f) -> std::optional<FlowPiece> {
        using F = std::decay_t<decltype(f)>;
        double unit = f.height;
        if constexpr (std::is_same_v<F, ParagraphFragment>) {
          const double lines = static_cast<double>(f.to_line) - static_cast<double>(f.from_line);
          unit = f.height / (lines < 1 ? 1 : lines);
        } else if constexpr (std::is_same_v<F, TableFragment>) {
          if (f.is_floating.value_or(false)) return std::nullopt;
          const double rows = static_cast<double>(f.row_end) - static_cast<double>(f.row_start);
          unit = f.height / (rows < 1 ? 1 : rows);
        } else if constexpr (std::is_same_v<F, TextBoxFragment>) {
          if (f.is_floating.value_or(false)) return std::nullopt;
        } else {
          if (f.is_anchored.value_or(false)) return std::nullopt;
        }
        return FlowPiece{index, f.y, f.height, unit};
      },
      fragment);
}

}  // namespace

// Makes room for a band by shifting the page's in-flow content down from the topmost piece that
// meets it. All tests come before the first move, so a false result means that nothing was
// shifted.
bool Paginator::push_down_below_band(std::size_t cursor_index, double band_top, double band_bottom) {
  if (cursor_index >= cursors.size()) return false;
  ColumnCursor& cursor = cursors[cursor_index];
  std::vector<Fragment>& fragments = pages[cursor.page_index].fragments;
  std::vector<FlowPiece> pieces;
  for (std::size_t i = 0; i < fragments.size(); ++i) {
    count_step();
    if (auto piece = in_flow_piece(fragments[i], i)) pieces.push_back(*piece);
  }
  if (failure_ || pieces.empty()) return false;
  const FlowPiece* first = nullptr;
  for (const FlowPiece& piece : pieces)
    if (piece.top < band_bottom && piece.top + piece.height > band_top && (!first || piece.top < first->top))
      first = &piece;
  if (!first) return false;
  const double t = first->top;
  const double shift = band_bottom - t;
  // Refuses when the band starts a full line or row below the piece's top. With the top at 100 and
  // a unit of 20, a band from 110 to 200 shifts by 100, while one starting at 130 is refused.
  if (shift <= 0 || band_top >= t + first->unit) return false;
  double lowest = -kInfinity;
  for (const FlowPiece& piece : pieces)
    if (piece.top >= t) lowest = max_of(lowest, piece.top + piece.height);
  // Neither the lowest shifted piece nor the cursor may pass the column's bottom.
  if (lowest + shift > cursor.bottom || cursor.y + shift > cursor.bottom) return false;
  for (const FlowPiece& piece : pieces)
    if (piece.top >= t) std::visit([&](auto& f) { f.y += shift; }, fragments[piece.fragment]);
  // The shift leaves the number of fragments unchanged, so the size test in fragment_boxes could
  // not notice by itself that stored boxes are out of date.
  fragments_moved();
  cursor.y += shift;
  return true;
}

// Holds the boxes of one page at a time and adds just those of fragments appended since the last
// call: with 5 boxes stored and 7 fragments, two are made. Another page or a shorter fragment list
// starts afresh. The returned reference shows the new contents after a later call for another
// page.
const std::vector<FragmentBox>& Paginator::fragment_boxes(std::size_t page_index) {
  const std::vector<Fragment>& fragments = pages[page_index].fragments;
  if (boxes_page_ != page_index || boxes_.size() > fragments.size()) {
    boxes_.clear();
    boxes_page_ = page_index;
  }
  for (std::size_t i = boxes_.size(); i < fragments.size(); ++i) {
    boxes_.push_back(
        std::visit([](const auto& f) { return FragmentBox{f.x, f.x + f.width, f.y, f.y + f.height}; }, fragments[i]));
  }
  return boxes_;
}

}  // namespace qo::layout
