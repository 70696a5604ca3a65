#pragma once
// What every format adapter shares: the header admission that charges the page before pixels
// are decoded, and the straight RGBA8 image an adapter fills.
#include <cstdint>
#include <span>

#include "raster/backend/canvas.h"
#include "raster/decode/decoded_image.h"

namespace qo::raster::decode {

// Straight RGBA8 pixels (or premultiplied, when `premultiplied` says so), rows top down, in the
// file's own orientation; `orientation` is the EXIF value to apply, 1 to 8.
struct RawImage {
  Pixmap pixels;
  int orientation = 1;
  bool premultiplied = false;
};

// Admits a header's size: charges the page or says why not. Adapters call it once, before they
// allocate the pixels, then `allocate` for the image they fill.
class DecoderGate {
 public:
  DecoderGate(DecodeTotals& totals, ChargeRecord& record) : totals_(totals), record_(record) {}
  // `raw_bytes_per_pixel`: the decoder's own layout before the RGBA conversion.
  DecodeStatus admit(std::uint64_t width, std::uint64_t height, std::uint64_t raw_bytes_per_pixel);
  // A transparent image of the admitted size; false when it cannot be made.
  bool allocate(RawImage& image) const;

 private:
  DecodeTotals& totals_;
  ChargeRecord& record_;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
};

// One adapter per format. Each returns Decoded with `out` filled, or the gate's refusal, or Failure.
DecodeStatus decode_png(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out);
DecodeStatus decode_jpeg(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out);
DecodeStatus decode_gif(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out);
DecodeStatus decode_bmp(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out);
DecodeStatus decode_tiff(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out);
DecodeStatus decode_webp(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out);

}  // namespace qo::raster::decode
