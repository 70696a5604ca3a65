#pragma once
// The content controls enclosing a block, stamped onto the primitives drawn for it: the
// innermost control with its depth, and the chain of controls from the outermost.
#include <cstdint>
#include <span>
#include <vector>

#include "layout/build_input/sdt_group_in.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

// One control's attributes at `depth` (1 for the outermost).
display::SdtAttrs innermostSdtAttrs(const build_input::SdtGroupIn& group, std::uint64_t depth);

// Every control of `groups` (outermost first) with depths 1 to n.
std::vector<display::SdtAttrs> sdtPathOf(std::span<const build_input::SdtGroupIn> groups);

// Stamps the primitives drawn for one block, skipping lines and any primitive that already
// carries a control of its own (inner content stamped with deeper controls keeps them).
void stampSdtAttrs(std::span<display::Primitive> drawn, std::span<const build_input::SdtGroupIn> groups);

}  // namespace qo::display_builder
