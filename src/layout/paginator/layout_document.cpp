/*
 * Runs pagination from start to end: it checks the page width, clears contextual spacing in the
 * blocks, builds the plan and lets layout_blocks fill a Paginator, whose pages are then moved into
 * the result. The plan has to exist before the paginator, which starts from the plan's first
 * section. When a check or the block loop fails, the error is returned without the pages made so
 * far.
 */
#include "layout/paginator/layout_document.h"

#include <cmath>

#include "layout/paginator/block_loop.h"
#include "layout/paginator/layout_plan.h"
#include "layout/paginator/paginator.h"

namespace qo::layout {

namespace {

constexpr Size kDefaultPageSize{816, 1056};

// Given margins with top and bottom made absolute and header and footer filled in from them.
PageMargins first_margins_of(const LayoutOptions& options) {
  if (!options.margins) return PageMargins{96, 96, 96, 96, 96, 96};
  PageMargins margins = absolute_margins(*options.margins);
  // A header or footer left out takes the margin already made positive: a top of -96 gives a
  // header of 96.
  if (!margins.header) margins.header = margins.top;
  if (!margins.footer) margins.footer = margins.bottom;
  return margins;
}

}  // namespace

LayoutOutcome<LayoutResult> layout_document(std::vector<MeasuredBlock>& blocks, const LayoutOptions& options) {
  const Size first_page_size = options.page_size.value_or(kDefaultPageSize);
  const PageMargins first_margins = first_margins_of(options);
  const PageMargins final_margins = options.final_margins.value_or(first_margins);
  if (first_page_size.w - first_margins.left - first_margins.right <= 0)
    return std::unexpected(LayoutFailure::invalid("layoutDocument: page size and margins yield no content area"));

  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) contextual_spacing_pair(blocks[i], blocks[i + 1]);
  for (MeasuredBlock& measured : blocks)
    if (auto* table = std::get_if<TableBlock>(&measured.block))
      for (TableRow& row : table->rows)
        for (TableCell& cell : row.cells) collapse_paragraph_spacing(cell.blocks);

  const LayoutPlan plan = build_layout_plan(blocks, options, first_page_size, first_margins, final_margins);
  const SectionGeometry& first_section = plan.sections.front();
  Paginator paginator(first_section, options.footnote_reserved_heights);
  // The first section may bring its own size and margins from a section break, so the height is
  // checked on these and not on the options.
  if (first_section.page_size.h - std::fabs(first_section.margins.bottom) - std::fabs(first_section.margins.top) <= 0)
    return std::unexpected(LayoutFailure::invalid("Paginator: page size and margins yield no content area"));
  if (!plan.section_page_restarts.empty() && plan.section_page_restarts.front()) {
    // The page is opened now to have a number to compare with. A restart at 4 on page 1 differs in
    // parity and sets the flip; a restart at 3 does not.
    const std::size_t cursor = paginator.new_page();
    const std::uint32_t number = paginator.pages[paginator.cursors[cursor].page_index].number;
    paginator.parity_flip = plan.section_page_restarts.front()->start % 2 != number % 2;
  }

  if (auto loop = layout_blocks(blocks, plan, paginator, first_section); !loop) return std::unexpected(loop.error());
  // An empty block list still yields one page.
  if (paginator.pages.empty()) paginator.new_page();

  LayoutResult result;
  result.page_size = first_page_size;
  result.pages = std::move(paginator.pages);
  result.columns = options.columns;
  result.page_gap = options.page_gap;
  return result;
}

}  // namespace qo::layout
