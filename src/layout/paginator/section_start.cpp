/*
 * Ends one section and starts the next at a section break. layout_section_break picks the start
 * type, which a page-number restart may turn into an even or odd page, moves the flow accordingly,
 * then gives the new section its columns where the flow landed and balances them if there are
 * several. state.section changes last, because the look-ups in the plan count from the section
 * that ends.
 */
#include <cmath>

#include "layout/paginator/block_loop.h"

namespace qo::layout {

namespace {

// Sizes compare rounded to whole pixels, halves going up; zero and non-finite values as they are.
double rounded(double value) {
  if (!std::isfinite(value) || value == 0) return value;
  const double whole = std::floor(value);
  return value - whole >= 0.5 ? whole + 1 : whole;
}

// 612.3 and 611.8 both round to 612 and count as the same size; a NaN differs even from itself.
bool same_size(const Size& a, const Size& b) {
  return rounded(a.w) == rounded(b.w) && rounded(a.h) == rounded(b.h);
}

double column_count(const std::optional<ColumnLayout>& columns) { return columns ? columns->count : 1; }

template <class T>
const T* entry(const std::vector<T>& list, std::size_t index) {
  return index < list.size() ? &list[index] : nullptr;
}

// The type a section starts with: its own when given, else the previous one's; absent is
// a new page.
std::optional<SectionBreakType> start_type(const LayoutPlan& plan, std::size_t section) {
  if (const auto* type = entry(plan.section_start_types, section + 1); type && *type) return *type;
  // The entry found here may itself be empty; the caller then takes a new page, as it does for a
  // missing one.
  if (const auto* type = entry(plan.section_start_types, section)) return *type;
  return std::nullopt;
}

}  // namespace

LayoutStatus layout_section_break(std::size_t index, std::span<const MeasuredBlock> blocks, const LayoutPlan& plan,
                                  Paginator& paginator, LoopState& state, const SectionGeometry& first_section) {
  const std::size_t next = state.section + 1;
  SectionBreakType type = start_type(plan, state.section).value_or(SectionBreakType::NextPage);
  const SectionPageRestart* restart = nullptr;
  if (const auto* found = entry(plan.section_page_restarts, next); found && *found) restart = &**found;
  const SectionGeometry& geometry = next < plan.sections.size() ? plan.sections[next] : first_section;
  const ColumnLayout columns = geometry.columns.value_or(single_column());
  const auto current_size = [&] { return paginator.pages[paginator.current().page_index].size; };

  bool new_page_involved = false;
  if (restart) {
    if (type == SectionBreakType::Continuous)
      new_page_involved = !same_size(geometry.page_size, current_size());
    else if (type == SectionBreakType::NextColumn)
      new_page_involved = paginator.columns.count == 1 || column_count(geometry.columns) != paginator.columns.count ||
                          !same_size(geometry.page_size, current_size());
    else
      new_page_involved = true;
    if (restart->align_parity && new_page_involved) {
      const bool start_odd = restart->start % 2 == 1;
      // parity_flip is set while page number and restarted number differ in parity. For start 3
      // the page must therefore be odd with the flip off and even with it on.
      type = paginator.parity_flip == start_odd ? SectionBreakType::EvenPage : SectionBreakType::OddPage;
    }
  }

  const auto start_now = [&] {
    return paginator.start_section(geometry.page_size.w, geometry.page_size.h, geometry.margins, true);
  };
  bool apply_columns = true;
  switch (type) {
    case SectionBreakType::Continuous:
      // With the size unchanged the flow stays on this page, and the new size and margins wait for
      // the next one.
      if (same_size(geometry.page_size, current_size())) {
        paginator.pending_page_size = geometry.page_size;
        paginator.pending_margins = absolute_margins(geometry.margins);
        break;
      }
      if (auto started = start_now(); !started) return started;
      paginator.section_break_page();
      break;
    case SectionBreakType::EvenPage:
    case SectionBreakType::OddPage: {
      const std::uint32_t number = paginator.section_break_page();
      // When an even page is wanted and the number is 5, that page is marked as filler and
      // new_page adds another. The mark comes first, because current() moves on with the new page.
      const bool filler = type == SectionBreakType::EvenPage ? number % 2 == 1 : number % 2 == 0;
      if (filler) {
        paginator.pages[paginator.current().page_index].parity_filler = true;
        paginator.new_page();
      }
      if (auto started = start_now(); !started) return started;
      break;
    }
    case SectionBreakType::NextColumn:
      if (same_size(geometry.page_size, current_size()) && column_count(geometry.columns) == paginator.columns.count) {
        (void)paginator.start_section(geometry.page_size.w, geometry.page_size.h, geometry.margins, false);
        // When column_break returns false the new columns wait as pending, and the cursor reset
        // below is skipped.
        if (!paginator.column_break()) {
          paginator.set_pending_columns(columns);
          apply_columns = false;
        }
        break;
      }
      [[fallthrough]];
    case SectionBreakType::NextPage:
      if (auto started = start_now(); !started) return started;
      paginator.section_break_page();
      break;
  }

  if (apply_columns) {
    paginator.columns = columns;
    paginator.pending_columns.reset();
    paginator.recompute_column_width();
    ColumnCursor& cursor = paginator.current();
    LayoutPage& page = paginator.pages[cursor.page_index];
    page.columns.reset();
    if (columns.count > 1) page.columns = columns;
    // The new columns start below the deepest earlier one: if that ended at 400 and the cursor is
    // at 250, they begin at 400.
    const double top = std::max(paginator.deepest_column_bottom, cursor.y);
    paginator.column_top = paginator.deepest_column_bottom = cursor.y = top;
    cursor.column_index = 0;
    cursor.bottom = page.size.h - page.margins.bottom - paginator.reserved_footnote_height(page.number);
    // A bottom kept from balancing the section before must not be given back to this section's
    // last column.
    cursor.unbalanced_bottom.reset();
  }

  if (restart && new_page_involved) {
    const bool start_odd = restart->start % 2 == 1;
    // Landing on page 4 with a restart at 1 sets the flip, as 4 is even and 1 odd. The page is
    // known only after the switch.
    paginator.parity_flip = (paginator.pages[paginator.current().page_index].number % 2 == 1) != start_odd;
  }

  if (apply_columns && geometry.columns && geometry.columns->count > 1) {
    const std::size_t* end = entry(plan.section_break_indices, next);
    std::optional<SectionBreakType> following;
    if (const auto* type_after = entry(plan.section_start_types, state.section + 2); type_after && *type_after)
      following = *type_after;
    else if (const auto* own = entry(plan.section_start_types, next))
      following = *own;
    // Without an end index the section runs to the last block and is balanced; with one, it is
    // balanced unless the following section starts with NextColumn.
    if (!end || following != SectionBreakType::NextColumn)
      balance_columns(blocks, index + 1, end ? *end : blocks.size(), paginator);
  }
  state.section = next;
  return {};
}

}  // namespace qo::layout
