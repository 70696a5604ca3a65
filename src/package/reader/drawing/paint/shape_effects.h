#pragma once
// The visual effects of a DrawingML shape or group (glow, blur, soft edge, shadows, reflection),
// from its effect list, an effect graph marker and the style's effect reference.
#include <optional>
#include <vector>

#include "model/shape_effect.h"
#include "xml/xml_node.h"

namespace qo::reader {

// At most this many children of an effect list are read.
inline constexpr std::size_t kMaxEffectListChildren = 64;

// Effect-list entries in document order, then a marker for an effect graph, then the style's
// effect reference. None rather than an empty list.
std::optional<std::vector<model::ShapeEffect>> read_effects(const xml::XmlElement* container,
                                                            const xml::XmlElement* style);

}  // namespace qo::reader
