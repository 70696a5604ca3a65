#pragma once
// The page builder's entry: one display page per laid-out page, each built by the page steps in
// a fixed order, then the comment pass over every page.
#include <expected>
#include <map>
#include <string>
#include <vector>

#include "layout/display_list/builder/build_input_wire.h"
#include "layout/display_list/builder/comment_pass.h"
#include "layout/display_list/builder/page_context.h"
#include "layout/display_list/builder/text_shaping_context.h"
#include "layout/display_list/display_list.h"
#include "text/font_store.h"

namespace qo::display_builder {

struct BuildOptions {
  const Painters* painters = &defaultPainters();
  CommentHighlightFilter comment_filter = &commentHighlightFilter;
  std::uint64_t max_primitives = BuildBudget::kMaxPrimitives;
  std::uint64_t max_bytes = BuildBudget::kMaxBytes;
};

// Fails only when the output budget is spent: unreadable render options draw no page borders,
// and fragments whose blocks are missing are skipped.
std::expected<display::DisplayList, BuildError> buildDisplayList(const BuildInputWire& input,
                                                                 const text::FontStore& fonts,
                                                                 const BuildOptions& options = {});

}  // namespace qo::display_builder
