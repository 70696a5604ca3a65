#pragma once
// Floating pictures of the paragraphs of a table cell, placed against the cell's content box.
#include <optional>
#include <vector>

#include "layout/build_input/block_in.h"
#include "layout/build_input/fragment_in.h"
#include "layout/build_input/measure_in.h"
#include "layout/display_list/builder/build_budget.h"
#include "layout/display_list/builder/table/cell_borders.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

// The cell's content box in page pixels; `width` is not below 0.
struct CellContentBox {
  double x = 0;
  double y = 0;
  double width = 0;
};

struct CellPicturePass {
  const build_input::FragmentBlockId* block_id = nullptr;  // the table fragment's
  const display::TableCellRef* cell = nullptr;
  bool own_row = true;
  bool behind_text = false;  // the first pass paints "behind" pictures, the second the others
};

// Appends one image per chosen picture run of the cell's paragraphs that shows in the band.
void paintCellAnchoredObjects(PrimitiveList& primitives, const std::vector<build_input::BlockIn>& blocks,
                              const std::vector<build_input::MeasureIn>& measures, const CellContentBox& box,
                              const VisibleBand& band, const CellPicturePass& pass);

}  // namespace qo::display_builder
