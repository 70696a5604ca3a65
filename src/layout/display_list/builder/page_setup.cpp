/*
 * Turns a laid-out page into display geometry and packs it with the page's painted lists into one
 * display record. The content box comes first, and each column box copies its vertical extent, so
 * columns differ only in x and width. Column input then goes either to an equal split or to
 * per-column widths and spaces. Arithmetic stays unrounded until a box is made.
 */
#include "layout/display_list/builder/page_setup.h"

#include <algorithm>
#include <cmath>

#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using display::DisplayBounds;
using display::round_display_number;

// More columns than this are not laid out; the same bound keeps a huge count from making work.
constexpr std::uint64_t kMaxColumns = 45;

double content_width(const build_input::PageIn& page) {
  return std::max(page.size.w - page.margins.left - page.margins.right, 0.0);
}

DisplayBounds column_box(const DisplayBounds& content, double x, double width) {
  return DisplayBounds{round_display_number(x), content.y, round_display_number(width), content.height};
}

// Takes the gaps out of the content width and splits the rest evenly. With 600 of content, a gap
// of 24 and 3 columns, each is (600 - 48) / 3 = 184 wide and they start 208 apart.
std::vector<DisplayBounds> equal_columns(const build_input::PageIn& page, std::uint64_t n,
                                         const DisplayBounds& content) {
  const auto& columns = *page.columns;
  const double gap = std::isfinite(columns.gap) ? std::max(columns.gap, 0.0) : 0.0;
  const double n_d = static_cast<double>(n);
  const double width = std::max((content_width(page) - (n_d - 1) * gap) / n_d, 0.0);
  std::vector<DisplayBounds> boxes;
  for (std::uint64_t k = 0; k < n; ++k)
    boxes.push_back(column_box(content, page.margins.left + static_cast<double>(k) * (width + gap), width));
  return boxes;
}

std::vector<DisplayBounds> explicit_columns(const build_input::PageIn& page, std::uint64_t n,
                                            const DisplayBounds& content) {
  const auto& columns = *page.columns;
  const double default_space = std::isnan(columns.gap) ? 0.0 : std::max(columns.gap, 0.0);
  // A width of 0 marks a column with no usable width of its own, including those past the end of
  // the given list; such columns are filled from the leftover space below.
  std::vector<double> widths(n, 0.0);
  std::vector<double> spaces(n, default_space);
  for (std::uint64_t k = 0; k < n && k < columns.columns.size(); ++k) {
    const auto& column = columns.columns[k];
    if (column.width && std::isfinite(*column.width) && *column.width > 0) widths[k] = *column.width;
    if (column.space && std::isfinite(*column.space) && *column.space >= 0) spaces[k] = *column.space;
  }
  double spaces_between = 0;
  // The space after the last column separates nothing, so it is not counted.
  for (std::uint64_t k = 0; k + 1 < n; ++k) spaces_between += spaces[k];
  double total = 0;
  std::uint64_t zero = 0;
  for (double w : widths) {
    total += w;
    if (w == 0) ++zero;
  }
  const double cw = content_width(page);
  if (zero > 0) {
    // With 600 of content, widths 200, 0, 0 and spaces of 20, the two open columns share 600 - 40
    // - 200 = 360 and get 180 each.
    const double share = std::max(cw - spaces_between - total, 0.0) / static_cast<double>(zero);
    for (double& w : widths)
      if (w == 0) w = share;
  }
  double scaled_total = 0;
  for (double w : widths) scaled_total += w;
  // Only widths shrink to fit, spaces keep their size. Two columns of 400 with a space of 40 in
  // 600 get the factor 560 / 800 = 0.7, so each becomes 280. Narrower columns are not stretched.
  if (scaled_total > 0 && spaces_between + scaled_total > cw) {
    const double factor = std::max(cw - spaces_between, 0.0) / std::max(scaled_total, 1.0);
    for (double& w : widths) w *= factor;
  }
  std::vector<DisplayBounds> boxes;
  double x = page.margins.left;
  for (std::uint64_t k = 0; k < n; ++k) {
    boxes.push_back(column_box(content, x, widths[k]));
    // Advances by the unrounded width, so rounding in one box does not shift the next ones.
    x += widths[k];
    if (k + 1 < n) x += spaces[k];
  }
  return boxes;
}

}  // namespace

DisplayBounds pageContentBounds(const build_input::PageIn& page) {
  const double height = std::max(page.size.h - page.margins.top - page.margins.bottom, 0.0);
  return DisplayBounds{round_display_number(page.margins.left), round_display_number(page.margins.top),
                       round_display_number(content_width(page)), round_display_number(height)};
}

std::vector<DisplayBounds> pageColumnBounds(const build_input::PageIn& page) {
  const DisplayBounds content = pageContentBounds(page);
  if (!page.columns) return {content};
  // Clamped before any vector is sized by it; a count of 0 becomes one column.
  const std::uint64_t n = std::clamp<std::uint64_t>(page.columns->count, 1, kMaxColumns);
  const bool equal = page.columns->equal_width.value_or(false) || page.columns->columns.empty();
  return equal ? equal_columns(page, n, content) : explicit_columns(page, n, content);
}

void assemblePageRecord(const build_input::PageIn& page, std::size_t index, PagePaint&& paint,
                        std::vector<display::DisplayPage>& pages) {
  display::DisplayPage out;
  out.page_index = index;
  out.width = round_display_number(page.size.w);
  out.height = round_display_number(page.size.h);
  out.content_bounds = pageContentBounds(page);
  out.column_bounds = pageColumnBounds(page);
  out.section_id = page.section_id;
  out.section_index = page.section_index;
  out.section_page_index = page.section_page_index;
  out.section_page_number = page.section_page_number;
  out.page_label = page.page_label;
  out.background = page.background;
  // The painted lists are moved, so the caller's `paint` is spent after this call.
  out.primitives = std::move(paint.primitives);
  out.page_borders = std::move(paint.page_borders);
  out.header = std::move(paint.header);
  out.footer = std::move(paint.footer);
  out.note_areas = std::move(paint.note_areas);
  pages.push_back(std::move(out));
}

}  // namespace qo::display_builder
