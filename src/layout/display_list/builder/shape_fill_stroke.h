#pragma once
// A shape's fill and outline as the display list carries them: the plain fill colour and stroke
// of the shape primitive, and the `fillPaint` and `strokePaint` of its metadata. Only what the
// rasterizer paints is written, so one attribute it cannot paint (a pattern or picture fill, an
// arrow head, a double line) leaves that attribute out instead of failing the whole page.
#include <optional>
#include <string>

#include "common/json/value.h"
#include "layout/build_input/drawing_block_in.h"
#include "layout/display_list/shape_primitive.h"

namespace qo::display_builder {

// None without a fill and for a "none" fill. A pattern paints the colour its two colours make
// from a distance; every other fill its colour, white when it has none or an unreadable one.
std::optional<std::string> shapePlainFill(const build_input::ShapeFillIn* fill);

// The fill as the rasterizer paints it, by kind: a solid or theme fill its colour, a gradient
// its colour, angle, stops and a gradient type it draws, a "none" fill nothing but its kind;
// the theme index is kept for every kind. None for pattern, picture and unknown kinds, which the
// plain fill paints, and for a fill that carries nothing. Colours are read as display::document_color
// reads them, an unreadable one left out.
std::optional<json::Value> shapeFillPaint(const build_input::ShapeFillIn* fill);

// None without a stroke and for a stroke whose width is 0 or less: that outline is not drawn.
std::optional<display::ShapeStrokePrimitive> shapeStroke(const build_input::ShapeStrokeIn* stroke);

// The outline's further settings the rasterizer draws: colour, width, dash, a custom dash it can
// draw, single compound, centred alignment, caps, joins and miter limit. Line ends, other
// compounds and alignments, unknown dash names, caps and joins are left out.
std::optional<json::Value> shapeStrokePaint(const build_input::ShapeStrokeIn* stroke);

}  // namespace qo::display_builder
