// Records that hold themselves through a list compare out of line, where the whole union is
// complete.
#include "layout/input/layout_block.h"

namespace qo::layout {

bool TableCell::operator==(const TableCell&) const = default;
bool ShapeBlock::operator==(const ShapeBlock&) const = default;

}  // namespace qo::layout
