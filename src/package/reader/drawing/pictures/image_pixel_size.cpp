/*
 * Finds an image's pixel size from its header bytes without decoding the picture. Text sources are
 * first turned into bytes by intrinsic_pixel_size, and everything then passes through
 * sniff_image_pixel_size, which picks the format by its leading signature. PNG, GIF and BMP keep
 * the size at fixed offsets, while JPEG needs a walk over its segments. The byte helpers do no
 * range checks, so each caller must make sure the bytes exist.
 */
#include "package/reader/drawing/pictures/image_pixel_size.h"

#include <cstdlib>

#include "common/ascii.h"
#include "common/base64.h"

namespace qo::reader {
namespace {

// Enough for the PNG height, whose last byte is at offset 23; BMP needs more and checks that
// itself.
constexpr std::size_t kMinimumHeaderBytes = 24;

double big_endian_16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<double>((bytes[at] << 8) | bytes[at + 1]);
}

// Each byte is widened to unsigned 32 bits before the shift, since a byte of 0x80 or more shifted
// by 24 wouldn't fit a signed int. The bytes 00 00 02 80 give 640.
double big_endian_32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<double>((std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                             (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]});
}

double little_endian_16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<double>(bytes[at] | (bytes[at + 1] << 8));
}

// Returns the integer, unlike its neighbours, so that the BMP height can be reinterpreted as
// signed.
std::uint32_t little_endian_32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | (std::uint32_t{bytes[at + 1]} << 8) |
         (std::uint32_t{bytes[at + 2]} << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

// C4, C8 and CC lie inside the range but aren't frame headers: they mark Huffman tables, a
// reserved code and arithmetic coding conditioning.
bool is_start_of_frame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the JPEG segments from offset 2 to the first start-of-frame header.
std::optional<PixelSize> jpeg_size(std::span<const std::uint8_t> bytes) {
  // Skips the two-byte start-of-image marker, which has no length field.
  std::size_t position = 2;
  while (position + 9 < bytes.size()) {
    while (position < bytes.size() && bytes[position] != 0xFF) ++position;
    // The frame header's fields lie up to 8 bytes after the 0xFF.
    if (position + 8 >= bytes.size()) return std::nullopt;
    const std::uint8_t marker = bytes[position + 1];
    if (is_start_of_frame(marker)) {
      // After the 0xFF come the marker, two length bytes and one precision byte; then height at 5
      // and width at 7, so height is stored first.
      return PixelSize{big_endian_16(bytes, position + 7), big_endian_16(bytes, position + 5)};
    }
    const double length = big_endian_16(bytes, position + 2);
    // The length includes its own two bytes, so a smaller value is malformed and ends the walk.
    if (length < 2) return std::nullopt;
    // The two marker bytes aren't part of the length: a segment of length 16 moves the position by
    // 18.
    position += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view signature) {
  if (bytes.size() < signature.size()) return false;
  for (std::size_t i = 0; i < signature.size(); ++i) {
    // The cast matters where char is signed: 0x89 would otherwise compare as a negative number and
    // never match.
    if (bytes[i] != static_cast<std::uint8_t>(signature[i])) return false;
  }
  return true;
}

bool is_bare_base64_start(char c) {
  return is_ascii_alphanumeric(c) || c == '+' || c == '/';
}

}  // namespace

std::optional<PixelSize> sniff_image_pixel_size(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMinimumHeaderBytes) return std::nullopt;
  if (starts_with(bytes, "\x89PNG")) {
    // The IHDR fields follow the 8-byte signature, a 4-byte chunk length and the 4-byte chunk
    // type.
    return PixelSize{big_endian_32(bytes, 16), big_endian_32(bytes, 20)};
  }
  if (starts_with(bytes, "GIF")) {
    return PixelSize{little_endian_16(bytes, 6), little_endian_16(bytes, 8)};
  }
  if (starts_with(bytes, "BM")) {
    // The height field takes up bytes 22 to 25, beyond the general minimum.
    if (bytes.size() < 26) return std::nullopt;
    // A negative height marks rows stored top-down, so -480 means 480 rows. Converting to double
    // before taking the absolute value also covers the lowest 32-bit integer, which has no
    // positive counterpart.
    const auto height = static_cast<std::int32_t>(little_endian_32(bytes, 22));
    return PixelSize{static_cast<double>(little_endian_32(bytes, 18)),
                     std::abs(static_cast<double>(height))};
  }
  if (starts_with(bytes, "\xFF\xD8")) return jpeg_size(bytes);
  return std::nullopt;
}

std::optional<PixelSize> intrinsic_pixel_size(std::string_view src) {
  std::string_view encoded;
  if (src.starts_with("data:")) {
    const std::size_t comma = src.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // The media type before the comma isn't consulted; the decoded bytes decide the format.
    encoded = src.substr(comma + 1);
  } else if (src.find(':') == std::string_view::npos && !src.empty() &&
             is_bare_base64_start(src.front())) {
    encoded = src;
  } else {
    return std::nullopt;
  }
  const auto bytes = base64_decode(encoded);
  if (!bytes) return std::nullopt;
  return sniff_image_pixel_size(*bytes);
}

// Data held as bytes is a "data:" URL whose type has no ",", or a Base64 text alone: either way
// its Base64 text decodes to those bytes.
std::optional<PixelSize> intrinsic_pixel_size(const model::ImageData& src) {
  // Held bytes go straight to the header check, which saves a Base64 round trip.
  if (const auto bytes = src.bytes()) return sniff_image_pixel_size(*bytes);
  return intrinsic_pixel_size(src.held_text().value_or(std::string_view()));
}

}  // namespace qo::reader
