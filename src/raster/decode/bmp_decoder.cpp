// Our own BMP decoder: core, V3, V4 and V5 headers; 1, 4, 8, 16, 24 and 32 bits per pixel;
// bit fields; RLE4 and RLE8; rows bottom-up or top-down. Every read is bounds-checked, and
// pixels an RLE stream skips stay transparent.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "raster/decode/decoder_gate.h"

namespace qo::raster::decode {
namespace {

constexpr std::uint32_t bmp_rgb = 0, bmp_rle8 = 1, bmp_rle4 = 2, bmp_bitfields = 3;

// Little-endian reads over the file. u16 and u32 do no checking of their own, so a has() call must
// cover the range first.
struct BmpBytes {
  std::span<const std::uint8_t> bytes;
  // Subtracting only once at is known to lie inside the file avoids the overflow that at + size
  // could suffer.
  bool has(std::uint64_t at, std::uint64_t size) const { return at <= bytes.size() && size <= bytes.size() - at; }
  std::uint32_t u16(std::size_t at) const { return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8; }
  std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
};

// One colour channel under a bit mask, scaled to 8 bits.
struct BmpChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  explicit BmpChannel(std::uint32_t m) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    // Capped at 31 because shifting a 32-bit one by 32 places is undefined.
    const int bits = std::min(std::popcount(m >> shift), 31);
    max = (std::uint32_t{1} << bits) - 1;
  }
  // A zero mask means the file has no such channel: callers pass 0 for a missing colour and 255
  // for a missing alpha, which makes the pixel opaque.
  std::uint8_t read(std::uint32_t value, std::uint8_t absent) const {
    if (!mask) return absent;
    const std::uint64_t v = ((value & mask) >> shift) & max;
    // Adding half of max rounds to nearest: 16 in a 5-bit channel gives (4080 + 15) / 31 = 132.
    // The product needs 64 bits, since a wide mask would overflow 32.
    return std::uint8_t((v * 255 + max / 2) / max);
  }
};

struct BmpHeader {
  std::uint32_t header_size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows top-down
  std::uint32_t bit_count = 0;
  std::uint32_t compression = bmp_rgb;
  std::uint32_t colors_used = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  std::uint64_t palette_at = 0;
  std::uint32_t palette_entry = 4;
  std::uint64_t pixels_at = 0;
};

// Checks the first 18 bytes to reach the header size, then the whole header, so the fixed-offset
// reads below stay in bounds.
bool read_bmp_header(const BmpBytes& in, BmpHeader& h) {
  if (!in.has(0, 18)) return false;
  h.pixels_at = in.u32(10);
  h.header_size = in.u32(14);
  if (!in.has(14, h.header_size)) return false;
  // Core header: 16-bit unsigned sizes, so rows are bottom-up, and three-byte palette entries
  // straight after it at 14 + 12 = 26.
  if (h.header_size == 12) {
    h.width = in.u16(18);
    h.height = in.u16(20);
    h.bit_count = in.u16(24);
    h.palette_entry = 3;
    h.palette_at = 26;
    return true;
  }
  if (h.header_size != 40 && h.header_size != 52 && h.header_size != 56 && h.header_size != 108 &&
      h.header_size != 124) {
    return false;
  }
  h.width = std::int32_t(in.u32(18));
  h.height = std::int32_t(in.u32(22));
  h.bit_count = in.u16(28);
  h.compression = in.u32(30);
  h.colors_used = in.u32(46);
  h.palette_at = 14 + std::uint64_t(h.header_size);
  if (h.compression == bmp_bitfields) {
    // Headers of 56 bytes and up hold an alpha mask as well. In larger headers the masks sit
    // inside at offset 54, the very place where they follow a 40-byte header, so one offset serves
    // both.
    const std::size_t mask_count = h.header_size >= 56 ? 4 : 3;
    constexpr std::size_t masks_at = 54;
    if (h.header_size == 40) {  // the masks follow the header
      if (!in.has(54, 12)) return false;
      h.palette_at += 12;
    }
    for (std::size_t i = 0; i < mask_count; ++i) h.masks[i] = in.u32(masks_at + 4 * i);
  }
  return true;
}

bool bmp_supported(const BmpHeader& h) {
  if (h.width <= 0 || h.height == 0) return false;
  switch (h.compression) {
    case bmp_rgb:
      return h.bit_count == 1 || h.bit_count == 4 || h.bit_count == 8 || h.bit_count == 16 || h.bit_count == 24 ||
             h.bit_count == 32;
    case bmp_rle8: return h.bit_count == 8 && h.height > 0;
    case bmp_rle4: return h.bit_count == 4 && h.height > 0;
    case bmp_bitfields: return (h.bit_count == 16 || h.bit_count == 32) && h.masks[0] | h.masks[1] | h.masks[2];
  }
  return false;
}

struct BmpPalette {
  std::vector<std::uint8_t> rgba;  // four bytes per entry

  bool read(const BmpBytes& in, const BmpHeader& h) {
    if (h.bit_count > 8) return true;
    const std::uint64_t full = std::uint64_t{1} << h.bit_count;
    // Zero or an oversized count means the full table: at 8 bits, 16 gives 16 entries, while 0 and
    // 300 both give 256.
    const std::uint64_t count = h.colors_used && h.colors_used < full ? h.colors_used : full;
    if (!in.has(h.palette_at, count * h.palette_entry)) return false;
    rgba.resize(count * 4);
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::size_t at = std::size_t(h.palette_at + i * h.palette_entry);
      // Stored blue, green, red; the fourth byte of a longer entry is ignored and alpha is set
      // opaque.
      rgba[i * 4] = in.bytes[at + 2], rgba[i * 4 + 1] = in.bytes[at + 1], rgba[i * 4 + 2] = in.bytes[at];
      rgba[i * 4 + 3] = 255;
    }
    return true;
  }
  // Indices past the table stay transparent.
  void put(std::uint32_t index, std::uint8_t* out) const {
    if (std::size_t(index) * 4 < rgba.size()) std::memcpy(out, &rgba[std::size_t(index) * 4], 4);
  }
};

class BmpPixels {
 public:
  BmpPixels(const BmpBytes& in, const BmpHeader& h, const BmpPalette& palette, Pixmap& out)
      : in_(in), h_(h), palette_(palette), out_(out) {}

  bool decode() {
    if (h_.compression == bmp_rle8 || h_.compression == bmp_rle4) return decode_rle(h_.compression == bmp_rle4);
    return decode_rows();
  }

 private:
  std::uint32_t image_row(std::uint64_t stored_row) const {
    // With height 10, stored row 0 lands on image row 9 unless the file is top-down.
    return h_.height < 0 ? std::uint32_t(stored_row) : out_.height - 1 - std::uint32_t(stored_row);
  }

  bool decode_rows() {
    // Rows are padded to four bytes: 5 pixels at 24 bits take (120 + 31) / 32 * 4 = 16 bytes. The
    // single check below covers every row, so the loop reads without further ones.
    const std::uint64_t stride = (std::uint64_t(out_.width) * h_.bit_count + 31) / 32 * 4;
    if (!in_.has(h_.pixels_at, stride * out_.height)) return false;
    // Without bit fields, 16-bit pixels have five bits a channel and 32-bit ones eight; the zero
    // alpha mask makes them opaque whatever their spare bits hold.
    const bool default_masks = h_.compression == bmp_rgb;
    const BmpChannel red(default_masks ? (h_.bit_count == 16 ? 0x7c00u : 0xff0000u) : h_.masks[0]);
    const BmpChannel green(default_masks ? (h_.bit_count == 16 ? 0x03e0u : 0x00ff00u) : h_.masks[1]);
    const BmpChannel blue(default_masks ? (h_.bit_count == 16 ? 0x001fu : 0x0000ffu) : h_.masks[2]);
    const BmpChannel alpha(default_masks ? 0u : h_.masks[3]);
    for (std::uint64_t row = 0; row < out_.height; ++row) {
      const std::uint8_t* src = in_.bytes.data() + h_.pixels_at + row * stride;
      std::uint8_t* dst = out_.pixel(0, image_row(row));
      for (std::uint32_t x = 0; x < out_.width; ++x, dst += 4) {
        switch (h_.bit_count) {
          case 1: palette_.put((src[x >> 3] >> (7 - (x & 7))) & 1, dst); break;
          case 4: palette_.put((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15, dst); break;
          case 8: palette_.put(src[x], dst); break;
          case 24: dst[0] = src[x * 3 + 2], dst[1] = src[x * 3 + 1], dst[2] = src[x * 3], dst[3] = 255; break;
          default: {
            const std::uint32_t v = h_.bit_count == 16 ? std::uint32_t(src[x * 2]) | std::uint32_t(src[x * 2 + 1]) << 8
                                                        : std::uint32_t(src[x * 4]) | std::uint32_t(src[x * 4 + 1]) << 8 |
                                                              std::uint32_t(src[x * 4 + 2]) << 16 |
                                                              std::uint32_t(src[x * 4 + 3]) << 24;
            dst[0] = red.read(v, 0), dst[1] = green.read(v, 0), dst[2] = blue.read(v, 0), dst[3] = alpha.read(v, 255);
          }
        }
      }
    }
    return true;
  }

  void put_index(std::uint32_t x, std::uint32_t row, std::uint32_t index) {
    if (x < out_.width && row < out_.height) palette_.put(index, out_.pixel(x, image_row(row)));
  }

  // Run-length pixels: (count, index) runs and escapes for end of line, end of image, a move
  // and literal runs padded to 16 bits. Ends at the end of the data or of the image.
  bool decode_rle(bool four_bit) {
    std::size_t at = std::size_t(h_.pixels_at);
    if (at > in_.bytes.size()) return false;
    std::uint64_t x = 0, row = 0;
    // Running out of data before the last row or an end-of-image escape fails the whole decode.
    while (row < out_.height) {
      if (!in_.has(at, 2)) return false;
      const std::uint32_t count = in_.bytes[at], value = in_.bytes[at + 1];
      at += 2;
      if (count > 0) {
        // A 4-bit run alternates the two halves of its byte: count 5 with 0x12 paints 1, 2, 1, 2,
        // 1. Pixels past the right edge are dropped, yet x still moves by the full count.
        for (std::uint32_t i = 0; i < count && x + i < out_.width; ++i) {
          put_index(std::uint32_t(x + i), std::uint32_t(row), four_bit ? (i & 1 ? value & 15 : value >> 4) : value);
        }
        x += count;
      } else if (value == 0) {
        x = 0, ++row;
      } else if (value == 1) {
        return true;
      } else if (value == 2) {
        if (!in_.has(at, 2)) return false;
        // The move only goes right and down. It may leave the image: a row past the end stops the
        // loop, and an x past the edge paints nothing until the line ends.
        x += in_.bytes[at], row += in_.bytes[at + 1];
        at += 2;
      } else {
        // Values from 3 up are literal pixel counts. Five 4-bit pixels take 3 data bytes, and the
        // padding then advances at by 4.
        const std::size_t data_bytes = four_bit ? (value + 1) / 2 : value;
        if (!in_.has(at, data_bytes)) return false;
        for (std::uint32_t i = 0; i < value && x + i < out_.width; ++i) {
          const std::uint32_t byte = in_.bytes[at + (four_bit ? i / 2 : i)];
          put_index(std::uint32_t(x + i), std::uint32_t(row), four_bit ? (i & 1 ? byte & 15 : byte >> 4) : byte);
        }
        x += value;
        at += (data_bytes + 1) & ~std::size_t{1};
      }
    }
    return true;
  }

  const BmpBytes& in_;
  const BmpHeader& h_;
  const BmpPalette& palette_;
  Pixmap& out_;
};

}  // namespace

// Header and palette are checked before the gate, so a file that fails there costs the page
// nothing. Once admitted, the charge stays even if the pixels fail.
DecodeStatus decode_bmp(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out) {
  const BmpBytes in{bytes};
  BmpHeader header;
  if (!read_bmp_header(in, header) || !bmp_supported(header)) return DecodeStatus::Failure;
  BmpPalette palette;
  if (!palette.read(in, header)) return DecodeStatus::Failure;
  // Held in 64 bits, so even the most negative 32-bit height can be negated.
  const std::uint64_t height = std::uint64_t(header.height < 0 ? -header.height : header.height);
  const DecodeStatus admitted = gate.admit(std::uint64_t(header.width), height, 4);
  if (admitted != DecodeStatus::Decoded) return admitted;
  if (!gate.allocate(out)) return DecodeStatus::Failure;
  BmpPixels pixels(in, header, palette, out.pixels);
  return pixels.decode() ? DecodeStatus::Decoded : DecodeStatus::Failure;
}

}  // namespace qo::raster::decode
