/*
 * Builds a one-page display list as JSON text, runs it through the real reader and render_page,
 * then unpacks the resulting PNG so tests can compare single pixels. The PNG side walks the
 * chunks, inflates the joined IDAT data with zlib and undoes the row filters. A page that can't be
 * read records a test failure and is replaced by a default page, while a failed render comes back
 * as text in Rendered::error.
 */
#pragma once
// Pages read from display-list JSON and painted, with the pixels decoded back from the PNG.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/display_list/display_list_json.h"
#include "raster/render_page.h"

namespace qo::raster::testing {

inline display::DisplayPage read_page(double width, double height, const std::string& primitives,
                                      const std::string& extra = "") {
  // The extra text lands right after the closing bracket of the primitives, so it must start with
  // its own comma, as in ,"background":"...".
  const std::string text = "{\"pages\":[{\"pageIndex\":0,\"width\":" + std::to_string(width) +
                           ",\"height\":" + std::to_string(height) + ",\"primitives\":[" + primitives + "]" + extra +
                           "}]}";
  auto list = display::read_display_list(text);
  if (!list) ADD_FAILURE() << list.error().message << " in " << text;
  return list ? list->pages.at(0) : display::DisplayPage{};
}

// Needs at + 3 to be inside the vector. The casts come before the shifts because a byte promoted
// to int would overflow when 128 or more is shifted by 24.
inline std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The filtered scanlines of a PNG made by encode_png: one IDAT, inflated.
inline std::vector<std::uint8_t> inflate_idat(const std::vector<std::uint8_t>& png) {
  std::vector<std::uint8_t> compressed;
  // Starts after the 8-byte signature. A chunk is 4 bytes of length, 4 of type, the data and 4 of
  // CRC, hence the 12 added to the length.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = be32(png, at);
    if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == "IDAT") {
      compressed.insert(compressed.end(), png.begin() + long(at) + 8, png.begin() + long(at + 8 + length));
    }
    at += 12 + length;
  }
  std::vector<std::uint8_t> out(1 << 20);
  uLongf size = out.size();
  while (uncompress(out.data(), &size, compressed.data(), compressed.size()) == Z_BUF_ERROR) {
    out.resize(out.size() * 4);
    // uncompress overwrites size, so it has to be set to the new capacity before each retry.
    size = out.size();
  }
  out.resize(size);
  return out;
}

// Straight RGBA pixels, filters undone.
inline std::vector<std::uint8_t> decode_pixels(const std::vector<std::uint8_t>& png) {
  // IHDR is the first chunk, so its data starts at 8 + 8 = 16, with the width first and the height
  // 4 bytes later.
  const std::uint32_t width = be32(png, 16), height = be32(png, 20);
  const std::vector<std::uint8_t> data = inflate_idat(png);
  const std::size_t row = std::size_t(width) * 4;
  std::vector<std::uint8_t> pixels(row * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t type = data[y * (row + 1)];
    const std::uint8_t* in = &data[y * (row + 1) + 1];
    std::uint8_t* out = &pixels[y * row];
    // Prediction uses the row above as already decoded, not as stored. The first row has none, so
    // b and c count as 0.
    const std::uint8_t* prior = y ? out - row : nullptr;
    for (std::size_t i = 0; i < row; ++i) {
      const int a = i >= 4 ? out[i - 4] : 0, b = prior ? prior[i] : 0, c = (i >= 4 && prior) ? prior[i - 4] : 0;
      int predicted = 0;
      if (type == 1) predicted = a;
      if (type == 2) predicted = b;
      if (type == 3) predicted = (a + b) / 2;
      if (type == 4) {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
      }
      // The sum wraps modulo 256, which is how PNG defines it: a stored 255 with a prediction of 2
      // gives 1.
      out[i] = std::uint8_t(in[i] + predicted);
    }
  }
  return pixels;
}

struct Rendered {
  std::uint32_t width = 0;
  std::uint64_t skipped_images = 0;
  std::vector<std::uint8_t> pixels;
  std::string error;
  // Returns ints so that the result compares with std::array{0, 0, 0, 255}, which deduces to int
  // elements. Call it only after a render without error, as pixels is empty otherwise.
  std::array<int, 4> at(std::uint32_t x, std::uint32_t y) const {
    const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

inline Rendered render(const display::DisplayPage& page, const RenderResources& resources = {}) {
  Rendered out;
  auto result = render_page(page, resources);
  if (!result) {
    out.error = result.error();
    return out;
  }
  out.width = be32(result->png, 16);
  out.skipped_images = result->skipped_images;
  out.pixels = decode_pixels(result->png);
  return out;
}

inline std::string render_error(double width, double height, const std::string& primitives,
                                const std::string& extra = "") {
  return render(read_page(width, height, primitives, extra)).error;
}

}  // namespace qo::raster::testing
