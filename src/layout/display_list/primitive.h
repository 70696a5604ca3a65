#pragma once
// Everything a display page draws: seven kinds of primitive, each carrying its metadata.
#include <variant>

#include "layout/display_list/image_primitives.h"
#include "layout/display_list/rect_line_primitives.h"
#include "layout/display_list/shape_primitive.h"
#include "layout/display_list/text_primitives.h"

namespace qo::display {

// In `kind` order: text, glyphRun, rect, line, image, shape, decoration.
using Primitive = std::variant<TextRunPrimitive, GlyphRunPrimitive, RectPrimitive, LinePrimitive,
                               ImagePrimitive, ShapePrimitive, DecorationPrimitive>;

}  // namespace qo::display
