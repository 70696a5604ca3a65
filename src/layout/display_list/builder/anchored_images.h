#pragma once
// Floating image runs of a paragraph: each becomes one image primitive of its own, placed against
// the page, its margins, its content box, the paragraph or its line, and stacked behind or in
// front of the page's text.
#include <optional>
#include <string>

#include "layout/build_input/paragraph_block_in.h"
#include "layout/build_input/run_in.h"
#include "layout/display_list/builder/page_context.h"

namespace qo::display_builder {

// The area an anchor is measured in: where it starts and how far it reaches.
struct ReferenceSpan {
  double origin = 0;
  double extent = 0;
};

// The horizontal area named by `relative_to`, its origin measured from the content's left edge.
ReferenceSpan horizontalReferenceSpan(const std::optional<std::string>& relative_to, const PageFrame& frame);

// The vertical area named by `relative_to`, its origin measured from the content's top edge;
// `paragraph_offset` is the paragraph's top less the content top.
ReferenceSpan verticalReferenceSpan(const std::optional<std::string>& relative_to, double paragraph_offset,
                                    const PageFrame& frame);

// An anchor's offset in EMU as whole CSS pixels.
double anchorOffsetPixels(double emu);

// The run's crop, 0 for each absent side; none when all four sides are 0.
std::optional<display::Crop> cropFromImageRun(const build_input::ImageRunIn& run);

// The image primitive of a picture run placed at (x, y), w by h: its source, rounded box, rotation,
// opacity, crop, decorative flag and alternative text (cut to 2048 characters). The metadata is the
// caller's.
display::ImagePrimitive imagePrimitiveOfRun(const build_input::ImageRunIn& run, double x, double y, double w,
                                            double h);

// Appends exactly one image primitive for a floating image run of a paragraph whose fragment
// stands at `paragraph_top`.
void paintImageObject(Primitives& primitives, const build_input::ParagraphBlockIn& paragraph,
                      const build_input::ImageRunIn& run, double paragraph_top, const PageFrame& frame);

// True for an image run drawn outside its paragraph's lines in the pass given: it floats (a
// floating wrap kind, or displayed as a float) and is behind the text exactly when
// `behind_pass` is set.
bool isFloatingImageOfPass(const build_input::ImageRunIn& run, bool behind_pass);

// Paints, in run order, the paragraph's floating image runs of the pass through the context's
// image painter.
void paintParagraphFloatingImages(Primitives& primitives, const build_input::ParagraphBlockIn& paragraph,
                                  double paragraph_top, const PageFrame& frame, bool behind_pass,
                                  const PageContext& context);

}  // namespace qo::display_builder
