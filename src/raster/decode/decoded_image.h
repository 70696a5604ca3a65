#pragma once
// Image bytes decoded into a premultiplied pixmap under the page's decode limits: the format
// from the signature, a header probe that charges the page before any pixel is decoded, the
// EXIF orientation, then RGBA8 premultiplied.
#include <cstdint>
#include <memory>
#include <span>

#include "raster/backend/canvas.h"

namespace qo::raster {

// A decoded picture, shared between the page memo, the document cache and the painter.
using DecodedImage = std::shared_ptr<const Pixmap>;

// What decoding cost a page, kept with a cached image so that a hit charges the same.
struct ChargeRecord {
  std::uint64_t encoded_bytes = 0;  // Base64 estimate of a data URL
  std::uint64_t pixels = 0;
  std::uint64_t decode_bytes = 0;
  bool operator==(const ChargeRecord&) const = default;
};

// Decode totals of one page.
struct DecodeTotals {
  std::uint64_t decoded_pixels = 0;
  std::uint64_t decoded_bytes = 0;
};

inline constexpr std::uint64_t max_image_pixels = 33554432;
inline constexpr std::uint64_t max_image_decode_bytes = 268435456;
inline constexpr std::uint64_t max_page_decoded_pixels = 67108864;
inline constexpr std::uint64_t max_page_decoded_bytes = 536870912;

// Failure: the image itself cannot be used. Refusal: the page has no room left for it.
enum class DecodeStatus : std::uint8_t { Decoded, Failure, Refusal };

struct DecodeOutcome {
  DecodeStatus status = DecodeStatus::Failure;
  DecodedImage image;  // set when decoded
};

// Fills `record`'s pixels and decode bytes when it charges `totals`.
DecodeOutcome decode_registered_image(std::span<const std::uint8_t> bytes, DecodeTotals& totals, ChargeRecord& record);

// Premultiplies one straight channel by its alpha, rounding to nearest.
inline std::uint8_t premultiply_channel(std::uint8_t channel, std::uint8_t alpha) {
  const unsigned t = unsigned(channel) * alpha;
  return std::uint8_t((t + ((t + 128) >> 8) + 128) >> 8);
}

}  // namespace qo::raster
