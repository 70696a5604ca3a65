#pragma once
// The page body: behind-text images and shapes in stacking order, then every fragment by kind,
// then the floating images in front of the text, then the separator lines between columns.
#include "layout/build_input/page_in.h"
#include "layout/display_list/builder/block_index.h"
#include "layout/display_list/builder/page_context.h"

namespace qo::display_builder {

void paintPageFragments(const build_input::PageIn& page, const BlockIndex& blocks, const PageContext& context,
                        Primitives& primitives);

// The primitive of an image fragment, drawn from the fragment alone when its block is not found.
display::ImagePrimitive imageFragmentPrimitive(const build_input::ImageFragmentIn& fragment,
                                               const build_input::ImageBlockIn* block, const PageContext& context);

// A crop's four sides, 0 where a side is absent.
display::Crop imageCrop(const build_input::CropIn& crop);

}  // namespace qo::display_builder
