#pragma once
// The underline bar of a run: below the baseline by 3/16 of the font size, 1/16 of it thick (at
// least a pixel), in the underline's own colour or the run's text colour, dotted or dashed as
// its style maps.
#include <optional>
#include <string_view>

#include "layout/build_input/run_in.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

// Only `true` and an object (optional "color" and "style" members, "style" not "none") draw.
// `baseline` has already been moved for raised or lowered text.
std::optional<display::DecorationPrimitive> runUnderlineDecoration(const build_input::RunFormattingIn& formatting,
                                                                   const display::PrimitiveMetadata& metadata, double x,
                                                                   double baseline, double width);

// The "style" text of an underline object, or none.
std::optional<std::string_view> underlineStyleName(const json::Value& underline);

}  // namespace qo::display_builder
