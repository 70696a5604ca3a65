/*
 * Turns decoded build input into display pages one at a time, then runs the comment pass over the
 * finished list. The output budget, nesting counter and paragraph text cache are created once,
 * before the page loop, and shared by all pages through the page context or as arguments. The
 * budget is tested once per page and again after the comment pass; if it is spent, the partial
 * list is dropped and the budget's failure is returned.
 */
#include "layout/display_list/builder/build_display_list.h"

#include "layout/display_list/builder/block_index.h"
#include "layout/display_list/builder/fragment_dispatch.h"
#include "layout/display_list/builder/page_border.h"
#include "layout/display_list/builder/page_setup.h"
#include "layout/display_list/builder/regions.h"
#include "layout/display_list/builder/render_options.h"
#include "layout/display_list/builder/text_runs/paragraph_text_cache.h"
#include "layout/display_list/builder/watermark.h"

namespace qo::display_builder {

std::expected<display::DisplayList, BuildError> buildDisplayList(const BuildInputWire& input,
                                                                 const text::FontStore& fonts,
                                                                 const BuildOptions& options) {
  BuildBudget budget(options.max_primitives, options.max_bytes);
  std::optional<TextShapingContext> text_shaping;
  // Without font chains this stays empty, and the page contexts get a null shaping pointer.
  if (!input.font_chains.empty()) text_shaping.emplace(fonts, input.font_chains);
  const RenderOptionsIn render_options = readRenderOptions(input.options);
  const BlockIndex blocks(input.measured);
  std::optional<WatermarkPaint> watermark;
  if (input.headers_footers && input.headers_footers->watermark)
    watermark = prepareWatermark(*input.headers_footers->watermark);

  NestingCounter nesting;
  ParagraphTextCache paragraph_text;
  const auto& pages = input.layout.pages;
  display::DisplayList out;
  out.contract_version = input.contract_version;
  out.pages.reserve(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const build_input::PageIn& page = pages[i];
    PageContext context;
    context.page_label = page.page_label;
    // A page without its own number takes its one-based position, so the page at index 0 becomes
    // page 1.
    context.page_number = page.number.value_or(i + 1);
    context.page_index = i;
    context.page_count = pages.size();
    context.text_shaping = text_shaping ? &*text_shaping : nullptr;
    context.painters = options.painters;
    context.nesting = &nesting;
    context.paragraph_text = &paragraph_text;

    PagePaint paint;
    // The body list writes into paint.primitives. The watermark is pushed first, so it precedes
    // the page's fragments in that list.
    PrimitiveList body(paint.primitives, budget);
    if (watermark) body.push_back(watermarkPrimitive(*watermark, page));
    if (render_options.page_borders)
      if (auto border = pageBorderPrimitive(*render_options.page_borders, page, context.page_number))
        paint.page_borders.push_back(std::move(*border));
    paintPageFragments(page, blocks, context, body);
    PageRegions regions = paintHeaderFooterRegions(input, page, context, budget);
    paint.header = std::move(regions.header);
    paint.footer = std::move(regions.footer);
    paint.note_areas = paintNoteAreas(page, context, budget);
    // The page keeps its primitives as long as the list lives: no room to spare.
    paint.primitives.shrink_to_fit();
    // Tested before the page is assembled, so a page cut short by the budget never reaches the
    // output.
    if (budget.spent()) return std::unexpected(*budget.failure());
    assemblePageRecord(page, i, std::move(paint), out.pages);
  }

  const CommentFilterContext comments =
      commentFilterContext(input.resolved_comment_ids, input.comment_authors, input.comment_threads);
  // This pass draws on the same budget as the pages, hence the second test below.
  runCommentPass(out.pages, comments, options.comment_filter, budget);
  if (budget.spent()) return std::unexpected(*budget.failure());
  return out;
}

}  // namespace qo::display_builder
