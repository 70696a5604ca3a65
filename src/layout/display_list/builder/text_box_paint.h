#pragma once
// Text boxes (a fill, a four-edge outline and the inner paragraphs laid out inside the box's
// margins) and the drawing details of image blocks copied into their primitives' metadata.
#include <string>
#include <vector>

#include "layout/build_input/drawing_block_in.h"
#include "layout/build_input/fragment_in.h"
#include "layout/build_input/measure_in.h"
#include "layout/display_list/builder/page_context.h"

namespace qo::display_builder {

// Paints the fragment's fill, its outline (when wider than 0) and its paragraphs, then stamps the
// block's content controls on all of it.
void paintTextBox(Primitives& primitives, const build_input::TextBoxFragmentIn& fragment,
                  const build_input::TextBoxBlockIn& block,
                  const std::vector<build_input::ParagraphExtentIn>& inner_measures, const PageContext& context);

// Appends one outline edge of a text box: the full outline width, the block's outline style
// (no edge test: "none" with a positive width still draws solid), no metadata.
void textBoxBorderLine(Primitives& primitives, const build_input::TextBoxBlockIn& block, double width,
                       const std::string& color, double x1, double y1, double x2, double y2);

// Writes the nine drawing keys of an image block placed at (x, y): link, tooltip, title, flips,
// content frame, shape type, effects and border. An absent source clears its key.
void applyShapeMetadata(display::PrimitiveMetadata& metadata, const build_input::ImageBlockIn& block, double x,
                        double y);

}  // namespace qo::display_builder
