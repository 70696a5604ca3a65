#pragma once
// A finished page pixmap as PNG bytes: 8-bit RGBA, no interlace, no ancillary chunk, so the
// same pixels always give the same file.
#include <cstdint>
#include <expected>
#include <vector>

#include "raster/backend/canvas.h"
#include "raster/numbers.h"

namespace qo::raster {

// Takes the pixmap: its pixels are turned to straight alpha in place.
std::expected<std::vector<std::uint8_t>, RasterError> encode_png(Pixmap pixmap);

}  // namespace qo::raster
