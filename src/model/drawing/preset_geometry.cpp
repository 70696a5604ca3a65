/*
 * Answers each request for a preset outline with nothing, whatever the name, adjustments or
 * aspect.
 */
#include "model/drawing/preset_geometry.h"

namespace qo::drawingml {

std::optional<GeometryPath> build_preset_geometry(std::string_view /*name*/,
                                                  const PresetAdjustments& /*adjustments*/, double /*aspect*/) {
  return std::nullopt;
}

}  // namespace qo::drawingml
