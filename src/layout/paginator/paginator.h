#pragma once
// The page-and-column state of one pagination: the pages produced so far with one cursor each,
// the current section's geometry and the geometry waiting for the next page. Every position the
// block loop hands out comes from here, in CSS pixels from the page's top-left corner.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layout/contract/layout_result.h"
#include "layout/input/page_geometry.h"
#include "layout/contract/anchor_resolution.h"
#include "layout/paginator/layout_failure.h"
#include "layout/paginator/row_break_plan.h"

namespace qo::layout {

struct TableBlock;
struct TableExtent;

using ReservedHeights = std::map<std::string, double, std::less<>>;

struct ColumnCursor {
  std::size_t page_index = 0;
  double y = 0;                  // next free y in the current column
  std::uint64_t column_index = 0;
  double top = 0;                // a column is empty while y equals top
  double bottom = 0;             // lowest usable y
  double spacing_after = 0;      // of the last fragment placed through this cursor
  // The bottom before balancing lowered it; the page's last column takes it back, so content
  // the balanced columns do not hold goes on below the balanced height instead of to a new page.
  std::optional<double> unbalanced_bottom;
};

// Where a placed fragment stands on its page: x to x + width across, y to y + height down.
struct FragmentBox {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
};

// One section's page geometry as the plan holds it.
struct SectionGeometry {
  PageMargins margins;  // top and bottom may be negative
  std::optional<ColumnLayout> columns;
  Size page_size;
};

// Bounds on the work and on the result of one pagination, so that small input cannot ask for
// unbounded time or memory.
inline constexpr std::uint64_t kMaxPaginationSteps = 268'435'456;
inline constexpr std::uint64_t kMaxResultBytes = 268'435'456;

class Paginator {
 public:
  Paginator(const SectionGeometry& first, std::optional<ReservedHeights> reserved);

  PageMargins margins;  // top and bottom absolute
  Size page_size;
  ColumnLayout columns;
  double column_width = 0;
  std::optional<Size> pending_page_size;
  std::optional<PageMargins> pending_margins;
  std::optional<ColumnLayout> pending_columns;
  std::optional<ReservedHeights> footnote_reserved_heights;
  // The row breaks last worked out and the table and measure they belong to.
  struct KeptRowBreaks {
    const TableBlock* table = nullptr;
    const TableExtent* measure = nullptr;
    RowBreakPlan plan;
  };
  std::optional<KeptRowBreaks> kept_row_breaks;
  std::vector<LayoutPage> pages;
  std::vector<ColumnCursor> cursors;
  double spacing_suppression = 0;
  double column_top = 0;
  double deepest_column_bottom = 0;
  bool parity_flip = false;

  std::size_t new_page();
  double reserved_footnote_height(std::uint32_t number) const;
  // The current cursor, after creating page 1 when there is none yet.
  ColumnCursor& current();
  // The current page holds no fragment and its cursor stands at its top.
  bool page_is_untouched();
  std::size_t fit_height(double height);
  // Places the fragment below the carried spacing in the first column that holds it; a
  // paragraph fragment takes that column's width.
  void place_fragment(Fragment fragment, double height, double spacing_before, double spacing_after);
  void push_fragment(Fragment fragment);
  void page_break();
  std::uint32_t section_break_page();
  bool column_break();
  // Next column when one remains, else a new page; the next placement loses its spacing-before.
  void advance();
  LayoutStatus start_section(double width, double height, const PageMargins& section_margins, bool immediate);
  void set_pending_columns(const ColumnLayout& layout) { pending_columns = layout; }
  ColumnLayout current_columns() const { return columns; }
  // Lowers the columns of the current page to y, the height balancing chose.
  void set_column_bottom(double y);
  bool push_down_below_band(std::size_t cursor_index, double band_top, double band_bottom);
  // The boxes of a page's fragments in page order. Overlap scans test every fragment of a page
  // for each object placed on it; reading 32 bytes per fragment instead of the fragments keeps
  // such a scan in cache. Code that moves a placed fragment calls fragments_moved().
  const std::vector<FragmentBox>& fragment_boxes(std::size_t page_index);
  void fragments_moved() { boxes_page_ = kNoBoxes; }
  void recompute_column_width();
  // The top-left corner of an anchored object on the current page.
  PagePoint anchor_position(const std::optional<ImageRunPosition>& position, double width, double height);

  // The first overrun of a bound, or non-finite fragment geometry; once set, the operations
  // above stop moving the flow and the block loop returns it.
  const std::optional<LayoutFailure>& failure() const { return failure_; }
  void fail(LayoutFailure failure) {
    if (!failure_) failure_ = std::move(failure);
  }
  void count_step() { count_steps(1); }
  void count_steps(std::uint64_t steps);
  // Adds to the running estimate of the result's compact JSON length.
  void count_result_bytes(std::uint64_t bytes);

 private:
  void skip_like_columns(double height);

  std::optional<LayoutFailure> failure_;
  std::uint64_t steps_ = 0;
  std::uint64_t result_bytes_ = 0;
  std::uint64_t columns_text_length_ = 0;  // of `columns`, written on each page with several
  static constexpr std::size_t kNoBoxes = static_cast<std::size_t>(-1);
  std::vector<FragmentBox> boxes_;  // of the fragments of page boxes_page_, a prefix of them
  std::size_t boxes_page_ = kNoBoxes;
};

// The column layout of a section that has none.
ColumnLayout single_column();
// Margins with top and bottom made absolute.
PageMargins absolute_margins(PageMargins margins);

}  // namespace qo::layout
