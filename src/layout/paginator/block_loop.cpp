/*
 * Runs the pagination loop over the measured blocks. Columns of the first section are balanced
 * before anything is placed; then each block has its page-break-before request applied, its keep
 * group weighed and its placement handed to the branch for its kind. The steps communicate through
 * the paginator: its cursor, its spacing_suppression and its recorded failure, which the loop
 * checks after each block. The lead heights at the end tell a keep group how much room the block
 * after it needs.
 */
#include "layout/paginator/block_loop.h"

#include <algorithm>
#include <limits>

#include "layout/paginator/flow_math.h"
#include "layout/paginator/paragraph_measures.h"

namespace qo::layout {

namespace {


// The first-section columns are balanced over the blocks up to the first section break, unless
// the next section starts in the next column.
void balance_first_section(std::span<const MeasuredBlock> blocks, const LayoutPlan& plan, Paginator& paginator,
                           const SectionGeometry& first_section) {
  if (!first_section.columns || !(first_section.columns->count > 1)) return;
  // The second section's start type decides; when there is none, or it is unset, the first entry
  // stands in for it.
  std::optional<SectionBreakType> next_start;
  if (plan.section_start_types.size() > 1 && plan.section_start_types[1])
    next_start = plan.section_start_types[1];
  else if (!plan.section_start_types.empty())
    next_start = plan.section_start_types[0];
  if (next_start == SectionBreakType::NextColumn && !plan.section_break_indices.empty()) return;
  // The end is exclusive: with the first break at index 7, blocks 0 to 6 are balanced. Without
  // section breaks the whole list is.
  const std::size_t end = plan.section_break_indices.empty() ? blocks.size() : plan.section_break_indices.front();
  balance_columns(blocks, 0, end, paginator);
}

void break_page_before(const MeasuredBlock& measured, Paginator& paginator) {
  const auto* paragraph = std::get_if<ParagraphBlock>(&measured.block);
  if (!paragraph || !paragraph->attrs) return;
  if (!paragraph->attrs->page_break_before.value_or(false) && !paragraph->attrs->page_break_before_run.value_or(false))
    return;
  // Read before the page changes, while the cursor still describes the block above. The maximum
  // keeps a larger value already set, such as the infinity left by a page break block.
  paginator.spacing_suppression = std::max(paginator.spacing_suppression, paginator.current().spacing_after);
  // A page with nothing on it yet is used as it is, so the request leaves no blank page behind.
  if (!paginator.page_is_untouched()) paginator.new_page();
}

// The height a keep group's members need: their measures and spacing.
double keep_group_height(std::span<const MeasuredBlock> blocks, const KeepGroup& group, Paginator& paginator) {
  // Starts from the lead height of the block after the group, so that the group does not end up at
  // the bottom of a page with its follower on the next. For a table this charges the paginator,
  // which may record a failure.
  double total = group.followed_by_content && group.next < blocks.size() ? lead_height(blocks[group.next], &paginator) : 0;
  for (std::size_t k : group.members) {
    const auto* paragraph = std::get_if<ParagraphBlock>(&blocks[k].block);
    const auto* measure = std::get_if<ParagraphExtent>(&blocks[k].measure);
    // Members that are not measured paragraphs add nothing to the total.
    if (!paragraph || !measure) continue;
    double height = measure->total_height;
    // An empty paragraph counts only its rows, not the total_height of its measure; add_paragraph
    // in the column balancing does the same.
    if (is_empty_paragraph(*paragraph)) {
      height = 0;
      for (const TypesetRow& row : measure->lines) height += row_height(row);
    }
    total += height + spacing_before(*paragraph) + spacing_after(*paragraph);
  }
  return total;
}

// A group that fits an empty column but not below the cursor moves to a new page (never to
// the next column).
void keep_group_together(std::span<const MeasuredBlock> blocks, const KeepGroup& group, Paginator& paginator) {
  const ColumnCursor cursor = paginator.current();
  const bool has_content = !paginator.pages[cursor.page_index].fragments.empty();
  const double total = keep_group_height(blocks, group, paginator);
  // Measuring the follower may have failed, which makes the total meaningless; layout_blocks picks
  // the failure up.
  if (paginator.failure()) return;
  // For a column from 72 to 720 with the cursor at 600, 120 is left of 648. A group of 200 moves,
  // one of 100 stays, and one of 700 stays too, since a fresh column could not hold it either. An
  // exact fit stays.
  if (!has_content || total > cursor.bottom - cursor.top || !(total > cursor.bottom - cursor.y)) return;
  paginator.spacing_suppression = std::max(paginator.spacing_suppression, cursor.spacing_after);
  if (!paginator.page_is_untouched()) paginator.new_page();
  // Set after new_page, so this is the value the group's first block meets.
  paginator.spacing_suppression = kInfinity;
}

void page_break_block(Paginator& paginator) {
  paginator.spacing_suppression = std::max(paginator.spacing_suppression, paginator.current().spacing_after);
  if (!paginator.page_is_untouched()) paginator.new_page();
  paginator.spacing_suppression = kInfinity;
}

// Unlike a column break inside a section start, this one always moves, even on an empty page.
void column_break_block(Paginator& paginator) {
  // Saved before advance moves the cursor to another column. It is then assigned, not merged by
  // maximum, so it replaces a larger suppression set earlier.
  const double kept = paginator.current().spacing_after;
  paginator.advance();
  paginator.spacing_suppression = kept;
}

// Chooses the branch by the block's type. Only the section break also receives the index, the plan
// and the loop state, as it concerns more than its own block. A kind without a branch ends the
// layout with an error instead of being skipped.
LayoutStatus layout_block(std::size_t index, std::vector<MeasuredBlock>& blocks, const LayoutPlan& plan,
                          Paginator& paginator, LoopState& state, const SectionGeometry& first_section) {
  const MeasuredBlock& measured = blocks[index];
  return std::visit(
      [&](const auto& block) -> LayoutStatus {
        using B = std::decay_t<decltype(block)>;
        if constexpr (std::is_same_v<B, ParagraphBlock>) {
          return layout_paragraph(measured, paginator);
        } else if constexpr (std::is_same_v<B, TableBlock>) {
          return layout_table(measured, paginator);
        } else if constexpr (std::is_same_v<B, ImageBlock>) {
          return layout_image(measured, paginator);
        } else if constexpr (std::is_same_v<B, ShapeBlock>) {
          return layout_shape(measured, paginator);
        } else if constexpr (std::is_same_v<B, ChartBlock>) {
          return layout_chart(measured, paginator);
        } else if constexpr (std::is_same_v<B, TextBoxBlock>) {
          return layout_text_box(measured, paginator);
        } else if constexpr (std::is_same_v<B, SectionBreakBlock>) {
          return layout_section_break(index, blocks, plan, paginator, state, first_section);
        } else if constexpr (std::is_same_v<B, PageBreakBlock>) {
          page_break_block(paginator);
          return {};
        } else if constexpr (std::is_same_v<B, ColumnBreakBlock>) {
          column_break_block(paginator);
          return {};
        } else {
          return std::unexpected(LayoutFailure::unsupported("unknown block kind"));
        }
      },
      measured.block);
}

}  // namespace

LayoutStatus layout_blocks(std::vector<MeasuredBlock>& blocks, const LayoutPlan& plan, Paginator& paginator,
                           const SectionGeometry& first_section) {
  balance_first_section(blocks, plan, paginator, first_section);
  LoopState state;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    paginator.current();
    break_page_before(blocks[i], paginator);
    // Weighed before block i is placed, because the group can only move as a whole while none of
    // it is on the page. Blocks listed in keep_members are passed over.
    if (const auto group = plan.keep_groups.find(i); group != plan.keep_groups.end() && !plan.keep_members.contains(i))
      keep_group_together(blocks, group->second, paginator);
    if (auto placed = layout_block(i, blocks, plan, paginator, state, first_section); !placed) return placed;
    // The page break and keep group helpers return nothing, so a failure they cause shows up here,
    // after the block's branch has run.
    if (paginator.failure()) return std::unexpected(*paginator.failure());
  }
  return {};
}

namespace {

double table_lead_height(const MeasuredBlock& measured, const TableExtent& measure, Paginator* paginator) {
  const auto* table = std::get_if<TableBlock>(&measured.block);
  if (!table) return 0;
  // Holds the plan when there is no paginator to keep one. It is a named local because the
  // reference below must bind to something that outlives the expression.
  const RowBreakPlan breaks_alone = paginator ? RowBreakPlan{} : break_table_rows(*table, measure);
  const RowBreakPlan& breaks = paginator ? table_row_breaks(*table, measure, *paginator) : breaks_alone;
  if (paginator && paginator->failure()) return 0;
  std::size_t headers = 0;
  while (headers < table->rows.size() && table->rows[headers].is_header.value_or(false)) ++headers;
  // Leading header rows, capped at the rows that were measured. Without any, the lead is the full
  // height of the first row.
  const std::size_t m = std::min(measure.rows.size(), headers);
  if (m == 0) return measure.rows.empty() ? 0 : measure.rows.front().height;
  double height = 0;
  for (std::size_t i = 0; i < m; ++i) height += measure.rows[i].height;
  // Headers must be followed by some of the body. With two headers of 20 and a body row of 90
  // whose first positive offset is 30, the lead is 70; if that row may not split it is 130.
  if (m < measure.rows.size()) {
    const double row = measure.rows[m].height;
    if (m < table->rows.size() && table->rows[m].cant_split.value_or(false)) return height + row;
    const auto& offsets = breaks.row_breaks[m];
    const auto first = std::find_if(offsets.begin(), offsets.end(), [](double offset) { return offset > 0; });
    height += first == offsets.end() ? row : *first;
  }
  return height;
}

double paragraph_lead_height(const MeasuredBlock& measured, const ParagraphExtent& measure) {
  if (measure.lines.empty()) return 0;
  const auto* paragraph = std::get_if<ParagraphBlock>(&measured.block);
  if (!paragraph) return measure.lines.front().line_height;
  const std::size_t n = measure.lines.size();
  const bool widow = widow_control(*paragraph);
  std::size_t count = widow ? 2 : 1;
  // Widow control asks for two lines on each side of a break, which 2 or 3 lines cannot give, so
  // these stay whole: 3 lines need all 3, while 5 need just 2. The min in the loop covers a single
  // line with a count of 2.
  if (keep_lines(*paragraph) || (widow && (n == 2 || n == 3))) count = n;
  double height = 0;
  for (std::size_t i = 0; i < std::min(count, n); ++i) height += row_height(measure.lines[i]);
  return height;
}

}  // namespace

// The kind of measure decides, not the kind of block. Shapes, charts and breaks give 0, so a keep
// group followed by one of them reserves no extra room.
double lead_height(const MeasuredBlock& measured, Paginator* paginator) {
  return std::visit(
      [&](const auto& measure) -> double {
        using M = std::decay_t<decltype(measure)>;
        if constexpr (std::is_same_v<M, ParagraphExtent>) return paragraph_lead_height(measured, measure);
        if constexpr (std::is_same_v<M, ImageExtent> || std::is_same_v<M, TextBoxExtent>) return measure.height;
        if constexpr (std::is_same_v<M, TableExtent>) return table_lead_height(measured, measure, paginator);
        return 0;
      },
      measured.measure);
}

}  // namespace qo::layout
