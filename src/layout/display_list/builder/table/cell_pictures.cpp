/*
 * Picks out the floating image runs in a cell's paragraphs and appends an image primitive for each
 * one that meets the visible band. A single walk over the blocks keeps a running sum of the
 * measured heights above, and each picture is placed from that sum and its own position data. The
 * pass settles which pictures are due, so a cell needs one call before its text and one after.
 */
#include "layout/display_list/builder/table/cell_pictures.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "layout/display_list/builder/anchored_images.h"
#include "layout/display_list/builder/characters.h"
#include "layout/display_list/builder/text_runs/link_drawing_metadata.h"

namespace qo::display_builder {

namespace {

using build_input::ImageRunIn;


// Measured from the box's left edge. `free` is box width less picture width and may be negative;
// the caller clamps the result, so an offset of 90 with 70 free becomes 70, and a picture wider
// than the box starts at 0.
double horizontal_offset(const ImageRunIn& run, double free) {
  const auto* axis = run.position && run.position->horizontal ? &*run.position->horizontal : nullptr;
  if (!axis) return run.css_float == "right" ? free : 0;
  if (axis->align == "left") return 0;
  if (axis->align == "right") return free;
  if (axis->align == "center") return free * 0.5;
  return axis->pos_offset ? anchorOffsetPixels(*axis->pos_offset) : 0;
}

// A numeric offset counts from the paragraph's top and wins over any alignment; "top" without an
// offset means the top of the content box.
double vertical_offset(const ImageRunIn& run, double paragraph_offset) {
  const auto* axis = run.position && run.position->vertical ? &*run.position->vertical : nullptr;
  if (!axis) return paragraph_offset;
  if (axis->pos_offset) return anchorOffsetPixels(*axis->pos_offset) + paragraph_offset;
  return axis->align == "top" ? 0 : paragraph_offset;
}

void paint_cell_picture(PrimitiveList& primitives, const ImageRunIn& run, double paragraph_offset,
                        const CellContentBox& box, const VisibleBand& band, const CellPicturePass& pass) {
  // Rotation bounds, where given, replace the run's own size in the clamping and the band test.
  const auto* bounds = run.rotation_bounds.get();
  const double w = bounds && bounds->width ? *bounds->width : run.width;
  const double h = bounds && bounds->height ? *bounds->height : run.height;
  const double free = box.width - w;
  const double x = box.x + std::max(0.0, std::min(horizontal_offset(run, free), free));
  const double y = box.y + vertical_offset(run, paragraph_offset);

  display::ImagePrimitive image = imagePrimitiveOfRun(run, x, y, w, h);
  auto& metadata = image.metadata.edit();
  if (pass.block_id->is_number()) metadata.block_id = pass.block_id->as_number();
  if (pass.block_id->is_string()) metadata.block_key = std::string(pass.block_id->as_string());
  metadata.cell = *pass.cell;
  if (pass.own_row) {
    metadata.doc_start = run.pm_start;
    metadata.doc_end = run.pm_end;
  }
  applyDrawingMetadata(metadata, run, x, y);

  // A picture that merely touches the band's edge is kept.
  const double top = image.y.as_f64(), bottom = top + image.h.as_f64();
  if (band.top > bottom || top > band.bottom) return;
  primitives.push_back(std::move(image));
}

// The height a non-paragraph block takes in the cell's flow, as measured.
double flow_height(const build_input::MeasureIn* measure) {
  if (!measure) return 0;
  if (const auto* table = std::get_if<build_input::TableExtentIn>(measure)) return table->total_height;
  // Both kinds hold the same type, so they are told apart by index and the height is read through
  // a visit.
  if (measure->index() == build_input::kShapeMeasure || measure->index() == build_input::kChartMeasure)
    return std::visit(
        [](const auto& m) -> double {
          if constexpr (std::is_same_v<std::decay_t<decltype(m)>, build_input::BoxExtentIn>) return m.height;
          return 0;
        },
        *measure);
  return 0;
}

}  // namespace

void paintCellAnchoredObjects(PrimitiveList& primitives, const std::vector<build_input::BlockIn>& blocks,
                              const std::vector<build_input::MeasureIn>& measures, const CellContentBox& box,
                              const VisibleBand& band, const CellPicturePass& pass) {
  double offset = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    // There may be fewer measures than blocks; a block without one adds no height, but its
    // pictures are still painted.
    const build_input::MeasureIn* measure = i < measures.size() ? &measures[i] : nullptr;
    const auto* paragraph = std::get_if<build_input::ParagraphBlockIn>(&blocks[i]);
    if (!paragraph) {
      offset += flow_height(measure);
      continue;
    }
    for (const auto& run : paragraph->runs)
      if (const auto* image = std::get_if<ImageRunIn>(&run); image && isFloatingImageOfPass(*image, pass.behind_text))
        paint_cell_picture(primitives, *image, offset, box, band, pass);
    if (const auto* m = measure ? std::get_if<build_input::ParagraphExtentIn>(measure) : nullptr)
      offset += m->total_height;
  }
}

}  // namespace qo::display_builder
