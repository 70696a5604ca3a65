/*
 * Paints a note's blocks one below the other and reports the height used. Blocks and measures are
 * paired by index; for each pair a fragment spanning the block is made up on the spot and handed
 * to the painter of its kind, and the height returned sets the top of the next block. A nesting
 * counter, shared through the context when there is one, bounds notes painted inside other
 * content. Group ids are stamped last, on whatever was appended since the start.
 */
#include "layout/display_list/builder/block_region.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "layout/build_input/block_in.h"
#include "layout/build_input/measure_in.h"
#include "layout/display_list/builder/fragment_dispatch.h"
#include "layout/display_list/builder/shape_paint.h"

namespace qo::display_builder {

namespace {


// Paints one block at (x, top) and gives the height it takes in the stack; a block whose
// measure is of another kind paints nothing and takes nothing.
double paint_note_block(Primitives& primitives, const build_input::BlockIn& block,
                        const build_input::MeasureIn& measure, double x, double top,
                        double width, const PageContext& context) {
  const Painters& painters = *context.painters;
  if (const auto* paragraph = std::get_if<build_input::ParagraphBlockIn>(&block)) {
    const auto* extent = std::get_if<build_input::ParagraphExtentIn>(&measure);
    // Returning 0 lets the next block take the same top, so a mismatched pair leaves no gap.
    if (!extent) return 0;
    const double before =
        paragraph->attrs && paragraph->attrs->spacing ? paragraph->attrs->spacing->before.value_or(0) : 0;
    build_input::ParagraphFragmentIn fragment;
    fragment.block_id = paragraph->id;
    fragment.x = x;
    fragment.y = top + before;
    fragment.width = width;
    fragment.height = extent->total_height;
    // The end is one past the last line, so the fragment reaches through the whole paragraph.
    fragment.to_line = extent->lines.size();
    fragment.pm_start = paragraph->pm_start;
    fragment.pm_end = paragraph->pm_end;
    painters.paint_paragraph_fragment(primitives, fragment, *paragraph, *extent, context, fragment.x, fragment.y,
                                      nullptr, nullptr, true);
    return before + extent->total_height;
  }
  if (const auto* table = std::get_if<build_input::TableBlockIn>(&block)) {
    const auto* extent = std::get_if<build_input::TableExtentIn>(&measure);
    if (!extent) return 0;
    build_input::TableFragmentIn fragment;
    fragment.block_id = table->id;
    fragment.x = x;
    fragment.y = top;
    // A table keeps its measured width; the note's width does not limit it.
    fragment.width = extent->total_width;
    fragment.height = extent->total_height;
    fragment.row_end = table->rows.size();
    painters.paint_table_fragment(primitives, fragment, *table, *extent, context);
    return extent->total_height;
  }
  if (const auto* image = std::get_if<build_input::ImageBlockIn>(&block)) {
    const auto* extent = std::get_if<build_input::ImageExtentIn>(&measure);
    if (!extent) return 0;
    // The values are matched by position, so their order must follow the members of
    // ImageFragmentIn.
    build_input::ImageFragmentIn fragment{image->id, x, top, extent->width, extent->height, image->pm_start,
        image->pm_end};
    // The primitive is built first and appended afterwards, which leaves room to strip its marks
    // in between.
    display::ImagePrimitive drawn = imageFragmentPrimitive(fragment, image, context);
    // Notes carry no content-control marks on their images.
    if (drawn.metadata->sdt || !drawn.metadata->sdt_path.empty()) {
      // edit() would allocate a record for an image that stores none, so it is called only once
      // the read-only test has found something to clear.
      auto& metadata = drawn.metadata.edit();
      metadata.sdt.reset();
      metadata.sdt_path.clear();
    }
    primitives.push_back(std::move(drawn));
    return extent->height;
  }
  if (const auto* box = std::get_if<build_input::TextBoxBlockIn>(&block)) {
    const auto* extent = std::get_if<build_input::TextBoxExtentIn>(&measure);
    if (!extent) return 0;
    build_input::TextBoxFragmentIn fragment;
    fragment.block_id = box->id;
    fragment.x = x;
    fragment.y = top;
    fragment.width = width;
    fragment.height = extent->height;
    fragment.pm_start = box->pm_start;
    fragment.pm_end = box->pm_end;
    // The box takes its place in the stack like any other block, so it is marked as not floating.
    fragment.is_floating = false;
    painters.paint_text_box(primitives, fragment, *box, extent->inner_measures, context);
    return extent->height;
  }
  if (const auto* shape = std::get_if<build_input::ShapeBlockIn>(&block)) {
    // Shape and chart measures share the type BoxExtentIn, so the type cannot tell them apart; the
    // variant's index has to.
    if (measure.index() != build_input::kShapeMeasure) return 0;
    const build_input::BoxExtentIn& extent = std::get<build_input::kShapeMeasure>(measure);
    // An anchored shape stands at the flow position: a note has no anchor frame of its own.
    build_input::ShapeFragmentIn fragment;
    fragment.block_id = shape->id;
    fragment.x = x;
    fragment.y = top;
    fragment.width = extent.width;
    fragment.height = extent.height;
    fragment.pm_start = shape->pm_start;
    fragment.pm_end = shape->pm_end;
    paintShape(primitives, fragment, *shape, context);
    return extent.height;
  }
  if (const auto* chart = std::get_if<build_input::ChartBlockIn>(&block)) {
    // As with shapes, the index decides: a shape's measure has the same type but must not be taken
    // for a chart's.
    if (measure.index() != build_input::kChartMeasure) return 0;
    const build_input::BoxExtentIn& extent = std::get<build_input::kChartMeasure>(measure);
    build_input::ChartFragmentIn fragment;
    fragment.block_id = chart->id;
    fragment.x = x;
    fragment.y = top;
    fragment.width = extent.width;
    fragment.height = extent.height;
    fragment.doc_start = chart->doc_start;
    fragment.doc_end = chart->doc_end;
    fragment.pm_start = chart->pm_start;
    fragment.pm_end = chart->pm_end;
    painters.paint_chart(primitives, fragment, *chart);
    return extent.height;
  }
  // Any other kind of block paints nothing and takes no height.
  return 0;
}

// edit() creates the metadata where a primitive has none. The lambda is compiled for every
// primitive type, lines included, though lines are skipped at run time.
void stamp_group_id(std::span<display::Primitive> drawn, const std::string& group_id) {
  for (display::Primitive& primitive : drawn) {
    if (std::holds_alternative<display::LinePrimitive>(primitive)) continue;
    std::visit([&](auto& p) { p.metadata.edit().group_id = group_id; }, primitive);
  }
}

}  // namespace

double paintBlockRegion(Primitives& primitives, const build_input::NoteItemIn& note, std::string_view label, double x,
                        double top,
                        double width, const PageContext& context) {
  // Used only when the context carries no counter; depth is then counted from this note alone.
  NestingCounter own;
  NestingCounter& nesting = context.nesting ? *context.nesting : own;
  // A refused entry paints nothing but still reserves the note's own height. It returns without
  // leave(), which pairs only with a successful enter().
  if (!nesting.enter()) return note.height.value_or(0);
  // Kept as an index because appending can move the vector's storage.
  const std::size_t start = primitives.size();
  double used = 0;
  // Surplus entries on either side are ignored: three blocks with two measures paint two.
  const std::size_t pairs = std::min(note.blocks.size(), note.measures.size());
  for (std::size_t i = 0; i < pairs; ++i)
    used += paint_note_block(primitives, note.blocks[i], note.measures[i], x, top + used, width, context);
  nesting.leave();
  // With the label "footnote" and id 3 the group is "footnote-3". If nothing was appended the span
  // is empty and nothing is stamped.
  if (note.id) stamp_group_id(primitives.from(start), std::string(label) + "-" + std::to_string(*note.id));
  if (!note.height) return used;
  // A note height of 40 gives 80 when the blocks used 80, and 40 when they used 25. A sum that is
  // not a number yields the note's own height.
  return std::isnan(used) ? *note.height : std::max(*note.height, used);
}

}  // namespace qo::display_builder
