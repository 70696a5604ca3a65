#pragma once
// The rotation and flips of a picture (a:xfrm of its shape properties) and the axis-aligned box
// the rotated picture covers.
#include <optional>

#include "model/drawing/image_placement.h"
#include "model/drawing/image_size.h"
#include "model/shape_fill_outline.h"
#include "xml/xml_node.h"

namespace qo::reader {

// rot in degrees, flipH and flipV true only for exactly "1"; none when nothing is set.
std::optional<model::Transform2D> read_picture_transform(const xml::XmlElement* xfrm);

// The box of a picture of `size` turned by the transform's rotation; none without a rotation or
// for a rotation of 0. A side that overflows the number range is left absent.
std::optional<drawingml::ImageRotationBounds> rotation_bounds(
    const std::optional<model::Transform2D>& transform, const drawingml::ImageSize& size);

}  // namespace qo::reader
