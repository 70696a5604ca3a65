// PNG through libpng. The setjmp frame is a plain function holding no object with a destructor:
// libpng's errors jump back into it, its warnings go nowhere.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "raster/decode/decoder_gate.h"
#include "raster/decode/exif_orientation.h"

namespace qo::raster::decode {
namespace {

struct PngSession {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
  DecoderGate* gate;
  RawImage* out;
};

// Since at never passes size, the subtraction cannot wrap. With size 100 and at 96, a request for
// 8 bytes exceeds the 4 left, and png_error leaves through the jump before anything is copied.
void png_read_from_memory(png_structp png, png_bytep out, std::size_t length) {
  auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
  if (length > session->size - session->at) png_error(png, "truncated");
  std::memcpy(out, session->data + session->at, length);
  session->at += length;
}

// Replaces libpng's default handler, which would print the message. It must not return, since
// libpng relies on errors ending the current call.
void png_error_jumps(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warning_ignored(png_structp, png_const_charp) {}

// Bytes per pixel of the file's own samples once expanded to whole bytes.
std::uint64_t png_raw_bytes_per_pixel(int color_type, int bit_depth, bool transparency_chunk) {
  // Palette images count as three channels because their indices expand to RGB, and a transparency
  // chunk adds an alpha channel. A 16-bit RGB file with that chunk gives (3 + 1) · 2 = 8 bytes,
  // while a 1-bit grey file gives 1.
  std::uint64_t channels = 3;
  switch (color_type) {
    case PNG_COLOR_TYPE_GRAY: channels = 1; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: channels = 2; break;
    case PNG_COLOR_TYPE_RGB: channels = 3; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: channels = 4; break;
    case PNG_COLOR_TYPE_PALETTE: channels = 3; break;
  }
  if (transparency_chunk && !(color_type & PNG_COLOR_MASK_ALPHA)) ++channels;
  return bit_depth == 16 ? channels * 2 : channels;
}

DecodeStatus png_decode_session(PngSession* session) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, session, png_error_jumps, png_warning_ignored);
  if (!png) return DecodeStatus::Failure;
  // Both libpng structs are created before setjmp and their pointers are not changed afterwards
  // until they are destroyed, so the error branch can rely on their values.
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return DecodeStatus::Failure;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return DecodeStatus::Failure;
  }
  png_set_read_fn(png, session, png_read_from_memory);
  // The limits have to be in place before png_read_info, which already parses chunks and allocates
  // for them. The chunk allocation cap is 8 · 1048576 = 8388608 bytes.
  png_set_user_limits(png, 33554432, 33554432);
  png_set_chunk_cache_max(png, 128);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_read_info(png, info);

  // png_read_info stops at the first image data, so the size, colour type and transparency chunk
  // are known while no pixel has been decoded yet.
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int color_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const DecodeStatus admitted =
      session->gate->admit(width, height, png_raw_bytes_per_pixel(color_type, bit_depth, transparency));
  if (admitted != DecodeStatus::Decoded) {
    png_destroy_read_struct(&png, &info, nullptr);
    return admitted;
  }
#ifdef PNG_eXIf_SUPPORTED
  png_uint_32 exif_size = 0;
  png_bytep exif = nullptr;
  if (png_get_eXIf_1(png, info, &exif_size, &exif) && exif) {
    session->out->orientation = exif_orientation({exif, exif_size});
  }
#endif

  // These transforms bring every colour type to 8-bit RGBA. Expansion turns palettes into RGB,
  // widens small grey samples and makes a transparency chunk into alpha. The opaque filler is
  // therefore added just where neither the colour type nor that chunk supplies alpha, or a row
  // would get a fifth channel.
  png_set_expand(png);
  if (bit_depth == 16) png_set_scale_16(png);
  if (!(color_type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!(color_type & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  // Interlace handling must be requested before png_read_update_info. It returns 7 passes for an
  // interlaced file and 1 otherwise.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Confirms that the transforms really produce four bytes per pixel before libpng writes rows
  // straight into the pixmap.
  if (png_get_rowbytes(png, info) != std::size_t(width) * 4 || !session->gate->allocate(*session->out)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return DecodeStatus::Failure;
  }
  // Each pass visits all rows in the same buffer, because an interlaced pass fills in some pixels
  // and leaves those from earlier passes in place. Reading into a scratch row instead would lose
  // them.
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, session->out->pixels.pixel(0, y), nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return DecodeStatus::Decoded;
}

}  // namespace

DecodeStatus decode_png(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out) {
  PngSession session{bytes.data(), bytes.size(), 0, &gate, &out};
  return png_decode_session(&session);
}

}  // namespace qo::raster::decode
