#pragma once
// The pixel size written in the header of a PNG, GIF, BMP or JPEG image, for VML pictures whose
// style gives only one side (or none) of their box.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/image_data.h"

namespace qo::reader {

struct PixelSize {
  double width = 0.0;
  double height = 0.0;

  bool operator==(const PixelSize&) const = default;
};

// The size from the first bytes of the image; none for fewer than 24 bytes, an unknown format or
// a JPEG whose marker walk finds no frame header.
std::optional<PixelSize> sniff_image_pixel_size(std::span<const std::uint8_t> bytes);

// The size of the image a picture source holds: the strict Base64 after the first "," of a
// "data:" URL, or a bare Base64 text (no ":", starting with a letter, digit, "+" or "/").
// None for any other source or when the Base64 does not decode.
std::optional<PixelSize> intrinsic_pixel_size(std::string_view src);
// The same for a picture's data, looking at the bytes themselves when it holds them.
std::optional<PixelSize> intrinsic_pixel_size(const model::ImageData& src);

}  // namespace qo::reader
