#pragma once
// The EXIF orientation: read from a TIFF-structured EXIF block, and applied to pixels.
#include <cstdint>
#include <span>

#include "raster/backend/canvas.h"

namespace qo::raster::decode {

// Tag 0x0112 of IFD0 in a block starting with the TIFF header ("II*\0" or "MM\0*"), 1 to 8;
// anything missing, truncated or out of range gives 1.
int exif_orientation(std::span<const std::uint8_t> tiff_block);
// The same from a JPEG APP1 payload or any block that starts "Exif\0\0".
int exif_orientation_with_prefix(std::span<const std::uint8_t> block);

// The pixels turned and mirrored as the orientation asks (5 to 8 swap width and height).
Pixmap apply_orientation(Pixmap pixels, int orientation);

}  // namespace qo::raster::decode
