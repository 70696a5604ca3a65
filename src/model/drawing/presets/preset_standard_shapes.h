#pragma once
// Presets whose outlines follow the standard's guide formulas and first path, typed in formula
// by formula. Short-side units (w and h the box scale, ss 1) unless said otherwise.
#include "model/drawing/presets/preset_path_builder.h"

namespace qo::drawingml::presets {

GeometryPath no_smoking_geometry(BoxScale box, const PresetAdjustments& adjustments);
GeometryPath ribbon_geometry(BoxScale box, const PresetAdjustments& adjustments);
GeometryPath ellipse_ribbon_geometry(BoxScale box, const PresetAdjustments& adjustments);
GeometryPath bent_arrow_geometry(BoxScale box, const PresetAdjustments& adjustments);
GeometryPath math_multiply_geometry(BoxScale box, const PresetAdjustments& adjustments);
GeometryPath wedge_ellipse_callout_geometry(BoxScale box, const PresetAdjustments& adjustments);
GeometryPath wedge_round_rect_callout_geometry(BoxScale box, const PresetAdjustments& adjustments);
// Guide units: w and h are 100000 times the box scale and ss is 100000.
GeometryPath swoosh_arrow_geometry(BoxScale box, const PresetAdjustments& adjustments);
GeometryPath circular_arrow_geometry(BoxScale box, const PresetAdjustments& adjustments);
GeometryPath wedge_rect_callout_geometry(BoxScale box, const PresetAdjustments& adjustments);

}  // namespace qo::drawingml::presets
