/*
 * Turns encoded image bytes into a premultiplied, upright pixmap. The signature picks an adapter,
 * which must pass the gate's admission, charging the page totals and the record, before it
 * allocates; the result is then oriented and premultiplied. A failed step ends the run with a
 * status and no image.
 */
#include <cstring>
#include <string_view>

#include "raster/decode/decoded_image.h"
#include "raster/decode/decoder_gate.h"
#include "raster/decode/exif_orientation.h"
#include "raster/numbers.h"

namespace qo::raster {
namespace {

enum class ImageFormat : std::uint8_t { Unknown, Png, Jpeg, Gif, Bmp, Tiff, WebP };

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view prefix, std::size_t at = 0) {
  return bytes.size() >= at + prefix.size() && std::memcmp(bytes.data() + at, prefix.data(), prefix.size()) == 0;
}

ImageFormat sniff_image_format(std::span<const std::uint8_t> bytes) {
  using namespace std::string_view_literals;
  if (starts_with(bytes, "\x89PNG\r\n\x1a\n"sv)) return ImageFormat::Png;
  if (starts_with(bytes, "\xff\xd8\xff"sv)) return ImageFormat::Jpeg;
  if (starts_with(bytes, "GIF87a"sv) || starts_with(bytes, "GIF89a"sv)) return ImageFormat::Gif;
  if (starts_with(bytes, "BM"sv)) return ImageFormat::Bmp;
  // The sv literals keep their full length, which matters here: a plain C string would end at the
  // zero byte in both signatures.
  if (starts_with(bytes, "II*\0"sv) || starts_with(bytes, "MM\0*"sv)) return ImageFormat::Tiff;
  // The four bytes between hold the RIFF chunk size, so they are not compared.
  if (starts_with(bytes, "RIFF"sv) && starts_with(bytes, "WEBP"sv, 8)) return ImageFormat::WebP;
  return ImageFormat::Unknown;
}

DecodeStatus run_adapter(ImageFormat format, std::span<const std::uint8_t> bytes, decode::DecoderGate& gate,
                                 decode::RawImage& raw) {
  switch (format) {
    case ImageFormat::Png: return decode::decode_png(bytes, gate, raw);
    case ImageFormat::Jpeg: return decode::decode_jpeg(bytes, gate, raw);
    case ImageFormat::Gif: return decode::decode_gif(bytes, gate, raw);
    case ImageFormat::Bmp: return decode::decode_bmp(bytes, gate, raw);
    case ImageFormat::Tiff: return decode::decode_tiff(bytes, gate, raw);
    case ImageFormat::WebP: return decode::decode_webp(bytes, gate, raw);
    case ImageFormat::Unknown: break;
  }
  return DecodeStatus::Failure;
}

void premultiply_pixels(Pixmap& pixmap) {
  std::uint8_t* p = pixmap.data.data();
  for (std::size_t i = 0; i < pixmap.data.size(); i += 4) {
    const std::uint8_t alpha = p[i + 3];
    // Full alpha would leave the channels unchanged. At alpha 128 a channel of 200 becomes 100,
    // and at alpha 0 it becomes 0.
    if (alpha == 255) continue;
    for (int c = 0; c < 3; ++c) p[i + c] = premultiply_channel(p[i + c], alpha);
  }
}

}  // namespace

namespace decode {

DecodeStatus DecoderGate::admit(std::uint64_t width, std::uint64_t height, std::uint64_t raw_bytes_per_pixel) {
  const std::uint64_t pixels = saturating_mul(width, height);
  if (pixels > max_image_pixels) return DecodeStatus::Failure;
  if (saturating_add(totals_.decoded_pixels, pixels) > max_page_decoded_pixels) return DecodeStatus::Refusal;
  // Counts the decoder's raw layout plus four bytes of RGBA: 4000 × 3000 at 4 raw bytes is
  // 48,000,000 + 48,000,000.
  const std::uint64_t bytes = saturating_add(saturating_mul(raw_bytes_per_pixel, pixels), saturating_mul(4, pixels));
  if (bytes > max_image_decode_bytes) return DecodeStatus::Failure;
  if (saturating_add(totals_.decoded_bytes, bytes) > max_page_decoded_bytes) return DecodeStatus::Refusal;
  // Reached only when all four limits hold, so a turned-down image charges nothing. A charge made
  // here is not taken back if decoding later fails.
  totals_.decoded_pixels += pixels;
  totals_.decoded_bytes += bytes;
  record_.pixels = pixels;
  record_.decode_bytes = bytes;
  // The pixel limit keeps non-zero sides within 32 bits.
  width_ = std::uint32_t(width);
  height_ = std::uint32_t(height);
  return DecodeStatus::Decoded;
}

bool DecoderGate::allocate(RawImage& image) const {
  auto pixmap = Pixmap::create(width_, height_);
  if (!pixmap) return false;
  image.pixels = std::move(*pixmap);
  return true;
}

}  // namespace decode

DecodeOutcome decode_registered_image(std::span<const std::uint8_t> bytes, DecodeTotals& totals, ChargeRecord& record) {
  const ImageFormat format = sniff_image_format(bytes);
  // An empty outcome means Failure with a null image.
  if (format == ImageFormat::Unknown) return {};
  decode::DecoderGate gate(totals, record);
  decode::RawImage raw;
  const DecodeStatus status = run_adapter(format, bytes, gate, raw);
  if (status != DecodeStatus::Decoded) return {status, nullptr};
  if (raw.pixels.width == 0 || raw.pixels.height == 0) return {};
  Pixmap oriented = decode::apply_orientation(std::move(raw.pixels), raw.orientation);
  if (oriented.width == 0 || oriented.height == 0) return {};
  // Adapters that already premultiplied say so; doing it twice would darken translucent pixels.
  if (!raw.premultiplied) premultiply_pixels(oriented);
  return {DecodeStatus::Decoded, std::make_shared<const Pixmap>(std::move(oriented))};
}

}  // namespace qo::raster
