/*
 * Reads the orientation value from an EXIF block's first directory and rearranges pixels to match
 * it. Whatever cannot be read becomes 1, which the pixel step passes through untouched, so bad
 * metadata leaves the picture as stored.
 */
#include "raster/decode/exif_orientation.h"

#include <cstring>

namespace qo::raster::decode {
namespace {

struct ExifReader {
  std::span<const std::uint8_t> bytes;
  bool big_endian = false;

  bool has(std::size_t at, std::size_t size) const { return at <= bytes.size() && size <= bytes.size() - at; }
  std::uint32_t u16(std::size_t at) const {
    return big_endian ? std::uint32_t(bytes[at]) << 8 | bytes[at + 1] : std::uint32_t(bytes[at + 1]) << 8 | bytes[at];
  }
  std::uint32_t u32(std::size_t at) const {
    return big_endian ? u16(at) << 16 | u16(at + 2) : u16(at + 2) << 16 | u16(at);
  }
};

}  // namespace

int exif_orientation(std::span<const std::uint8_t> tiff_block) {
  ExifReader reader{tiff_block};
  // Covers the byte-order mark and the directory offset read below.
  if (!reader.has(0, 8)) return 1;
  if (std::memcmp(tiff_block.data(), "II*\0", 4) == 0) {
    reader.big_endian = false;
  } else if (std::memcmp(tiff_block.data(), "MM\0*", 4) == 0) {
    reader.big_endian = true;
  } else {
    return 1;
  }
  // Offsets count from the start of the TIFF header, which is why the Exif prefix is cut off
  // before this call.
  const std::size_t ifd = reader.u32(4);
  if (!reader.has(ifd, 2)) return 1;
  const std::uint32_t count = reader.u16(ifd);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
    if (!reader.has(entry, 12)) return 1;
    if (reader.u16(entry) != 0x0112) continue;
    // SHORT, at least one value, held in the entry's value field.
    if (reader.u16(entry + 2) != 3 || reader.u32(entry + 4) < 1) return 1;
    // A SHORT fills the first two bytes of the four-byte field in either byte order; reading all
    // four as big-endian would turn 6 into 0x00060000.
    const std::uint32_t value = reader.u16(entry + 8);
    return value >= 1 && value <= 8 ? int(value) : 1;
  }
  return 1;
}

int exif_orientation_with_prefix(std::span<const std::uint8_t> block) {
  if (block.size() < 6 || std::memcmp(block.data(), "Exif\0\0", 6) != 0) return 1;
  return exif_orientation(block.subspan(6));
}

Pixmap apply_orientation(Pixmap pixels, int orientation) {
  if (orientation < 2 || orientation > 8) return pixels;
  const std::uint32_t w = pixels.width, h = pixels.height;
  const bool swaps = orientation >= 5;
  Pixmap out;
  out.width = swaps ? h : w;
  out.height = swaps ? w : h;
  out.data.resize(pixels.data.size());
  // Walks the output and looks up the source pixel for each place, so every output pixel is
  // written once. With a 4 × 2 source and orientation 6, output (0, 0) reads (0, 1): the
  // bottom-left corner moves to the top left.
  for (std::uint32_t y = 0; y < out.height; ++y) {
    for (std::uint32_t x = 0; x < out.width; ++x) {
      std::uint32_t sx = x, sy = y;
      switch (orientation) {
        case 2: sx = w - 1 - x; break;                 // mirrored left to right
        case 3: sx = w - 1 - x, sy = h - 1 - y; break;  // turned half way
        case 4: sy = h - 1 - y; break;                 // mirrored top to bottom
        case 5: sx = y, sy = x; break;                 // transposed
        case 6: sx = y, sy = h - 1 - x; break;         // turned clockwise
        case 7: sx = w - 1 - y, sy = h - 1 - x; break;  // transversed
        case 8: sx = w - 1 - y, sy = x; break;         // turned counter-clockwise
      }
      std::memcpy(out.pixel(x, y), pixels.pixel(sx, sy), 4);
    }
  }
  return out;
}

}  // namespace qo::raster::decode
