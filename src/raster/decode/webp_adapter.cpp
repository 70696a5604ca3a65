// WebP through libwebp: the features are read before decoding; a still image decodes straight
// into the pixels, an animated one gives its first frame through the demux library's animation
// decoder. An EXIF chunk gives the orientation.
#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>

#include "raster/decode/decoder_gate.h"
#include "raster/decode/exif_orientation.h"

namespace qo::raster::decode {
namespace {

// Any failure to find or parse the metadata gives 1, so a bad EXIF chunk doesn't stop the image
// from decoding.
int webp_orientation(const WebPData& data) {
  WebPDemuxer* demux = WebPDemux(&data);
  if (!demux) return 1;
  int orientation = 1;
  WebPChunkIterator chunk;
  if ((WebPDemuxGetI(demux, WEBP_FF_FORMAT_FLAGS) & EXIF_FLAG) && WebPDemuxGetChunk(demux, "EXIF", 1, &chunk)) {
    const std::span<const std::uint8_t> block(chunk.chunk.bytes, chunk.chunk.size);
    // The chunk may hold the bare Exif data or the same data behind a prefix, as in JPEG. The
    // second form is tried when the first gives 1, which stands both for upright and for nothing
    // usable.
    orientation = exif_orientation(block);
    if (orientation == 1) orientation = exif_orientation_with_prefix(block);
    // The iterator is released just where WebPDemuxGetChunk succeeded, and before the demuxer it
    // points into is deleted.
    WebPDemuxReleaseChunkIterator(&chunk);
  }
  WebPDemuxDelete(demux);
  return orientation;
}

// Expects pixels to be allocated already. The canvas must match its dimensions, because the copy
// below takes its length from pixels and would otherwise overrun the frame or fill part of the
// picture.
bool webp_first_animation_frame(const WebPData& data, Pixmap& pixels) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return false;
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return false;
  WebPAnimInfo info;
  std::uint8_t* frame = nullptr;
  int timestamp = 0;
  // The order of the tests matters: info is read after WebPAnimDecoderGetInfo has filled it, and a
  // frame is decoded once the size agrees.
  const bool ok = WebPAnimDecoderGetInfo(decoder, &info) && info.canvas_width == pixels.width &&
                  info.canvas_height == pixels.height && WebPAnimDecoderGetNext(decoder, &frame, &timestamp) && frame;
  // The frame buffer belongs to the decoder, so it is copied before the decoder is deleted.
  if (ok) std::memcpy(pixels.data.data(), frame, pixels.data.size());
  WebPAnimDecoderDelete(decoder);
  return ok;
}

}  // namespace

DecodeStatus decode_webp(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return DecodeStatus::Failure;
  // The dimensions are signed, and a negative one would turn into a huge value in the conversion
  // to unsigned below.
  if (features.width <= 0 || features.height <= 0) return DecodeStatus::Failure;
  const DecodeStatus admitted = gate.admit(std::uint64_t(features.width), std::uint64_t(features.height), 4);
  if (admitted != DecodeStatus::Decoded) return admitted;
  if (!gate.allocate(out)) return DecodeStatus::Failure;
  const WebPData data{bytes.data(), bytes.size()};
  out.orientation = webp_orientation(data);
  if (features.has_animation) {
    return webp_first_animation_frame(data, out.pixels) ? DecodeStatus::Decoded : DecodeStatus::Failure;
  }
  Pixmap& pixels = out.pixels;
  // The stride is width · 4 bytes, so a row of 10 pixels takes 40. libwebp gets the buffer size
  // too and returns null if the picture doesn't fit or its data is bad.
  if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), pixels.data.data(), pixels.data.size(), int(pixels.width) * 4)) {
    return DecodeStatus::Failure;
  }
  return DecodeStatus::Decoded;
}

}  // namespace qo::raster::decode
