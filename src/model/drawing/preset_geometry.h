#pragma once
// The outline of a named preset shape as path commands relative to the shape's box.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/drawing/geometry_path_command.h"

namespace qo::drawingml {

// Adjustment guide name → guide value divided by 100000 (25000 arrives as 0.25).
using PresetAdjustments = std::map<std::string, double, std::less<>>;

// The outline of the preset `name` (byte-exact, as written in `prst`) for a box whose width
// divided by its height is `aspect` (infinite or not a number when the height is 0), or nothing
// for a name that is not drawn by geometry. Missing or non-finite adjust values take the
// preset's defaults and values outside a preset's range are pinned to it; the result holds only
// finite numbers.
std::optional<GeometryPath> build_preset_geometry(std::string_view name, const PresetAdjustments& adjustments,
                                                  double aspect);
// The presets evaluated with the standard's guides in guide units, and the names recognised
// as drawing nothing; called by `build_preset_geometry` for the names it does not know itself.
std::optional<GeometryPath> build_extended_preset_geometry(std::string_view name,
                                                           const PresetAdjustments& adjustments, double aspect);

}  // namespace qo::drawingml
