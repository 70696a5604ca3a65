#pragma once
// The adjustment values a preset shape hands to the preset outline builder: its avLst guides,
// evaluated on a 100000 × 100000 box, each over 100000.
#include <optional>

#include "model/drawing/preset_geometry.h"
#include "xml/xml_node.h"

namespace qo::reader {

// `preset` is the a:prstGeom. None unless its first avLst child holds a gd. Guides are taken in
// document order up to the 512th; one without a name or that fails to evaluate is skipped, and a
// later guide of the same name replaces an earlier one.
std::optional<drawingml::PresetAdjustments> read_preset_adjustments(const xml::XmlElement& preset);

}  // namespace qo::reader
