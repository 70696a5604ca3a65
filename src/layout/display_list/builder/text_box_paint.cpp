/*
 * Paints a text box and copies drawing details of image blocks into primitive metadata.
 * paintTextBox appends the fill, the outline and then the inner paragraphs, which go through the
 * paragraph painter held in the page context. It remembers two positions in the primitive list:
 * one before the fill, for stamping content controls on everything, and one before the paragraphs,
 * for clipping only those. applyShapeMetadata stands apart and shares no state with the text box
 * code.
 */
#include "layout/display_list/builder/text_box_paint.h"

#include <algorithm>

#include "common/json/emit.h"
#include "layout/display_list/builder/clip_group.h"
#include "layout/display_list/builder/content_control_stamp.h"
#include "layout/display_list/color_text.h"
#include "layout/display_list/builder/text_runs/border_lines.h"
#include "layout/display_list/builder/text_runs/link_drawing_metadata.h"
#include "layout/display_list/builder/text_runs/output_charge.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using display::round_display_number;

// Inner margins of a text box that names none; the bottom one is never used.
constexpr double kDefaultTextBoxTop = 4;
// Used on the left and the right: a box 200 wide with no margins given lays out its text 186 wide.
constexpr double kDefaultTextBoxSide = 7;

// Covers the whole fragment, including the strip under the outline. The fill must already be a
// colour the display list can read, as paintTextBox checks before calling.
void paint_text_box_fill(Primitives& primitives, const build_input::TextBoxFragmentIn& fragment,
                         const std::string& fill) {
  display::RectPrimitive rect;
  rect.x = round_display_number(fragment.x);
  rect.y = round_display_number(fragment.y);
  rect.w = round_display_number(fragment.width);
  rect.h = round_display_number(fragment.height);
  rect.fill = fill;
  auto& metadata = rect.metadata.edit();
  metadata.doc_start = fragment.pm_start;
  metadata.doc_end = fragment.pm_end;
  if (fragment.block_id.is_number()) metadata.block_id = fragment.block_id.as_number();
  if (fragment.block_id.is_string()) metadata.block_key = std::string(fragment.block_id.as_string());
  appendCharged(primitives, std::move(rect));
}

// The four edges, top, right, bottom and left, along the box inset by half the width.
void paint_text_box_outline(Primitives& primitives, const build_input::TextBoxFragmentIn& f,
                            const build_input::TextBoxBlockIn& block, double width) {
  const std::string color = block.outline_color.value_or("#000000");
  // A stroke is centred on its line, so moving in by half the width keeps it inside the box. On a
  // box from 0 to 100 with an outline of 4, the lines run at 2 and 98 and the ink covers 0 to 4
  // and 96 to 100.
  const double b = width * 0.5;
  const double left = f.x + b, top = f.y + b, right = f.x + f.width - b, bottom = f.y + f.height - b;
  textBoxBorderLine(primitives, block, width, color, left, top, right, top);
  textBoxBorderLine(primitives, block, width, color, right, top, right, bottom);
  textBoxBorderLine(primitives, block, width, color, left, bottom, right, bottom);
  textBoxBorderLine(primitives, block, width, color, left, top, left, bottom);
}

void paint_text_box_paragraphs(Primitives& primitives, const build_input::TextBoxBlockIn& block,
                               const std::vector<build_input::ParagraphExtentIn>& inner_measures, double x,
                               double top, double width, const PageContext& context) {
  double dy = 0;
  // Blocks and measures are paired by index; a paragraph without a measure, or a measure without a
  // paragraph, is left out.
  const std::size_t count = std::min(block.content.size(), inner_measures.size());
  for (std::size_t k = 0; k < count; ++k) {
    const build_input::ParagraphBlockIn& paragraph = block.content[k];
    const build_input::ParagraphExtentIn& measure = inner_measures[k];
    // The paragraph painter expects a placed fragment, so one is made up here that runs to the
    // last measured line at the full measured height.
    build_input::ParagraphFragmentIn fragment;
    fragment.block_id = paragraph.id;
    fragment.pm_start = paragraph.pm_start;
    fragment.pm_end = paragraph.pm_end;
    fragment.x = x;
    fragment.y = top + dy;
    fragment.width = width;
    fragment.height = measure.total_height;
    fragment.to_line = measure.lines.size();
    context.painters->paint_paragraph_fragment(primitives, fragment, paragraph, measure, context, x, top + dy,
                                               nullptr, nullptr, true);
    // Only the measured heights separate the paragraphs: heights of 20 and 30 put the first at 0,
    // the second at 20 and a third at 50.
    dy += measure.total_height;
  }
}

// The id is built from the block id, so a string id "a" gives "clip-text-box-a". Boxes whose id is
// neither a string nor a number all get the same plain name.
std::string text_box_clip_id(const json::Value& block_id) {
  if (block_id.is_string()) return "clip-text-box-" + std::string(block_id.as_string());
  if (block_id.is_number()) return "clip-text-box-" + json::to_compact_text(block_id);
  return "clip-text-box";
}

}  // namespace

// Unlike paragraphBorderLine, this does not ask isBorderEdgeDrawn, so the caller's test of the
// width decides whether an edge appears.
void textBoxBorderLine(Primitives& primitives, const build_input::TextBoxBlockIn& block, double width,
                       const std::string& color, double x1, double y1, double x2, double y2) {
  appendCharged(primitives, borderLinePrimitive(x1, y1, x2, y2, block.outline_style, width, color,
                                                display::LineRole::Border, display::BorderOwner::TextBox));
}

void paintTextBox(Primitives& primitives, const build_input::TextBoxFragmentIn& fragment,
                  const build_input::TextBoxBlockIn& block,
                  const std::vector<build_input::ParagraphExtentIn>& inner_measures, const PageContext& context) {
  // Uses the same nesting counter as tables, so boxes and tables inside one another count
  // together. The outermost call lends its own counter; a refused enter() paints nothing and needs
  // no leave().
  NestingCounter own_nesting;
  PageContext nested = context;
  if (!nested.nesting) nested.nesting = &own_nesting;
  if (!nested.nesting->enter()) return;

  const std::size_t start = primitives.size();
  // An "auto", empty or unreadable fill leaves the box unfilled rather than failing the page.
  if (auto fill = block.fill_color ? display::document_color(*block.fill_color) : std::nullopt)
    paint_text_box_fill(primitives, fragment, *fill);
  const double outline = block.outline_width.value_or(0);
  if (outline > 0) paint_text_box_outline(primitives, fragment, block, outline);
  // A width of 0 or less insets nothing; a negative one moves the content up and left.
  const double inset = outline > 0 ? outline * 0.5 : outline;
  // Margins are taken as a set: when the block has any, none of the defaults is mixed in.
  const build_input::TextBoxMarginsIn margins =
      block.margins.value_or(build_input::TextBoxMarginsIn{kDefaultTextBoxTop, 0, kDefaultTextBoxSide,
                                                           kDefaultTextBoxSide});
  // With the fragment at x 10, an outline of 4 and a left margin of 7, the text starts at 10 + 2 +
  // 7 = 19.
  const double x = fragment.x + inset + margins.left;
  const double top = fragment.y + inset + margins.top;
  // Margins wider than the box give a width of 0 instead of a negative one.
  const double width = std::max(fragment.width - margins.left - margins.right, 0.0);
  // Taken after the fill and the outline, so the clip below leaves them whole.
  const std::size_t content = primitives.size();
  paint_text_box_paragraphs(primitives, block, inner_measures, x, top, width, nested);
  // The content is painted only inside the outline, however tall it is.
  const double rim = std::max(outline, 0.0);
  // The clip moves in by the full outline width, not half: a box 100 wide with an outline of 4
  // keeps 92 for content. The size stops at 0 when the outline is wider than the box.
  applyClipGroup(primitives.from(content),
                 ClipBox{fragment.x + rim, fragment.y + rim, std::max(fragment.width - 2 * rim, 0.0),
                         std::max(fragment.height - 2 * rim, 0.0)},
                 text_box_clip_id(fragment.block_id), ClipLines::Include);
  stampSdtAttrs(primitives.from(start), block.sdt_groups);
  // Pairs with the enter() above; a new early return between them would have to leave as well, or
  // the depth would stay too high for later content.
  nested.nesting->leave();
}

void applyShapeMetadata(display::PrimitiveMetadata& metadata, const build_input::ImageBlockIn& block, double x,
                        double y) {
  metadata.href = safeLinkHref(block.hlink_href);
  // One title serves as both tooltip and link title.
  metadata.tooltip = block.hlink_title;
  metadata.link_title = block.hlink_title;
  // Either source is enough, and having both still means flipped; they do not cancel out. The key
  // is true or absent, never false.
  metadata.flip_h = block.flip_h.value_or(false) || transformHasFlip(block.transform, FlipAxis::X)
                        ? std::optional<bool>(true)
                        : std::nullopt;
  metadata.flip_v = block.flip_v.value_or(false) || transformHasFlip(block.transform, FlipAxis::Y)
                        ? std::optional<bool>(true)
                        : std::nullopt;
  // Passes a null pointer when the block has no rotation bounds.
  metadata.content_frame =
      contentFrame(x, y, block.width, block.height, block.rotation_bounds ? &*block.rotation_bounds : nullptr);
  metadata.shape_type = block.shape_type;
  metadata.effects = block.effects;
  metadata.border = pictureBorder(block.outline);
}

}  // namespace qo::display_builder
