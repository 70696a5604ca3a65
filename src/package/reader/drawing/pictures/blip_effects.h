#pragma once
// The adjustments of a picture's a:blip (brightness and contrast, blur, saturation, grey scale,
// black and white, duotone, colour change, alpha) as an ordered effect list.
#include <optional>

#include "model/image_appearance.h"
#include "xml/xml_node.h"

namespace qo::reader {

// At most this many element children of a blip are looked at.
inline constexpr std::size_t kMaxBlipEffectChildren = 256;

// None without a blip or without any effect; alphaModFix is skipped (it gives the opacity).
std::optional<model::ImageEffects> read_blip_effects(const xml::XmlElement* blip);

}  // namespace qo::reader
