// GIF through giflib: only up to the first image, at its own size; its offset on the logical
// screen is ignored. The graphics control extension before it gives the transparent index.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster/decode/decoder_gate.h"

namespace qo::raster::decode {
namespace {

// A cursor over the encoded bytes; at never passes size, which keeps the subtraction in the reader
// from wrapping.
struct GifSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

int gif_read_from_memory(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  // A count smaller than length is how giflib learns that the data has ended.
  const std::size_t count = std::min(std::size_t(std::max(length, 0)), source->size - source->at);
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
  return int(count);
}

struct GifFrameReader {
  GifFileType* gif;
  // -1 matches no index, so without a transparent colour every pixel found in the map is opaque.
  int transparent_index = -1;

  // Skips one extension's data blocks, keeping the transparent index of a graphics control.
  bool read_extension() {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    // block[0] is the payload length and the payload follows it. A later graphics control replaces
    // the index of an earlier one.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
      GraphicsControlBlock control;
      if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent_index = control.TransparentColor;
    }
    // The remaining blocks must be read to the end, or the next record would start in the middle
    // of this extension.
    while (block) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
  }

  DecodeStatus read_image(DecoderGate& gate, RawImage& out) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) return DecodeStatus::Failure;
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0) return DecodeStatus::Failure;
    const DecodeStatus admitted = gate.admit(std::uint64_t(desc.Width), std::uint64_t(desc.Height), 4);
    if (admitted != DecodeStatus::Decoded) return admitted;
    // The image's own colour map wins over the screen's; with neither, the indices mean nothing
    // and the decode fails.
    const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colors || !gate.allocate(out)) return DecodeStatus::Failure;
    std::vector<GifPixelType> row(std::size_t(desc.Width));
    auto read_row = [&](int y) {
      if (DGifGetLine(gif, row.data(), desc.Width) == GIF_ERROR) return false;
      std::uint8_t* pixel = out.pixels.pixel(0, std::uint32_t(y));
      for (GifPixelType index : row) {
        // Transparent indices and those past the map leave the pixel as allocate made it, fully
        // transparent.
        if (int(index) != transparent_index && index < colors->ColorCount) {
          const GifColorType& c = colors->Colors[index];
          pixel[0] = c.Red, pixel[1] = c.Green, pixel[2] = c.Blue, pixel[3] = 255;
        }
        pixel += 4;
      }
      return true;
    };
    if (desc.Interlace) {
      // Interlaced rows arrive in four passes: for height 10 they are 0, 8, then 4, then 2, 6,
      // then 1, 3, 5, 7, 9.
      constexpr int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < desc.Height; y += steps[pass]) {
          if (!read_row(y)) return DecodeStatus::Failure;
        }
      }
    } else {
      for (int y = 0; y < desc.Height; ++y) {
        if (!read_row(y)) return DecodeStatus::Failure;
      }
    }
    return DecodeStatus::Decoded;
  }

  DecodeStatus read_first_frame(DecoderGate& gate, RawImage& out) {
    // Extensions are consumed until an image turns up; an end-of-file record first, or a broken
    // extension, is a failure.
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(gif, &type) == GIF_ERROR) return DecodeStatus::Failure;
      if (type == IMAGE_DESC_RECORD_TYPE) return read_image(gate, out);
      if (type != EXTENSION_RECORD_TYPE || !read_extension()) return DecodeStatus::Failure;
    }
  }
};

}  // namespace

DecodeStatus decode_gif(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out) {
  GifSource source{bytes.data(), bytes.size(), 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, gif_read_from_memory, &error);
  if (!gif) return DecodeStatus::Failure;
  GifFrameReader reader{gif};
  const DecodeStatus status = reader.read_first_frame(gate, out);
  // Success and failure both come through here, so an opened file is closed either way. The colour
  // map belongs to giflib, but its colours are already copied into out.
  DGifCloseFile(gif, &error);
  return status;
}

}  // namespace qo::raster::decode
