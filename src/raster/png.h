#pragma once
// A finished page pixmap as PNG bytes: 8-bit RGBA, no interlace, no ancillary chunk, so the
// same pixels always give the same file.
#include <cstdint>
#include <expected>
#include <vector>

#include "raster/backend/canvas.h"
#include "raster/numbers.h"

namespace qo::raster {

// The adaptive filter of one row of `length` bytes: Up, Sub, Average and Paeth are scored by the
// sum of their absolute signed bytes, the lowest wins, a later one a tie, and a zero sum stops
// the search. `prior` is the row above, zeros for the first row.
std::uint8_t choose_png_filter(const std::uint8_t* row, const std::uint8_t* prior, std::size_t length);
// The filter type byte, then the row filtered with it: `length` + 1 bytes at `out`.
void filter_png_row(const std::uint8_t* row, const std::uint8_t* prior, std::size_t length, std::uint8_t* out);

// Takes the pixmap: its pixels are turned to straight alpha in place.
std::expected<std::vector<std::uint8_t>, RasterError> encode_png(Pixmap pixmap);

}  // namespace qo::raster
