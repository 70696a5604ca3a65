#pragma once
// Choosing a page's header and footer among the laid-out variants, and the box each stands in.
#include <cstdint>

#include "layout/build_input/hf_variant_in.h"
#include "layout/build_input/page_in.h"
#include "layout/display_list/builder/build_input_wire.h"
#include "layout/display_list/builder/page_context.h"
#include "layout/display_list/regions.h"

namespace qo::display_builder {

// The variant of `kind` that serves the page numbered `page_number`, or null. The page's own
// references win; without them the variant types decide. When several variants qualify, the
// last in the list wins.
const build_input::HfVariantIn* selectHfVariant(const HeadersFootersIn& headers_footers, const build_input::PageIn& page,
                                                build_input::HfKind kind, std::uint64_t page_number);

// The region of a chosen variant: where its box stands and how high it is, with no primitives.
display::HfRegion buildHfRegion(const build_input::HfVariantIn& variant, build_input::HfKind kind,
                                const HeadersFootersIn& headers_footers, const build_input::PageIn& page,
                                const PageContext& context);

// The height a measure takes in a stack of blocks (0 for a kind the builder does not paint).
double measureHeight(const build_input::MeasureIn& measure);

}  // namespace qo::display_builder
