// TIFF through libtiff, opened on memory with per-handle message handlers (libtiff's global
// handlers are process-wide) and a cap on any single allocation. Only the first directory is
// read. The RGBA interface delivers the rows as stored, and the orientation tag is applied with
// the EXIF rule; it returns associated alpha, rounded as round(c·a/255).
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster/decode/decoder_gate.h"

namespace qo::raster::decode {
namespace {

// The cursor may lie beyond size, since a seek past the end is accepted; the read callback then
// reports no data.
struct TiffSource {
  const std::uint8_t* data;
  toff_t size;
  toff_t at;
};

tmsize_t tiff_read_from_memory(thandle_t handle, void* out, tmsize_t length) {
  auto* source = static_cast<TiffSource*>(handle);
  // A read at or beyond the end returns 0, and one that crosses it returns the bytes that remain.
  // libtiff compares the count with what it asked for and so notices the short read.
  if (length <= 0 || source->at >= source->size) return 0;
  const toff_t count = std::min<toff_t>(toff_t(length), source->size - source->at);
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
  return tmsize_t(count);
}

tmsize_t tiff_write_refused(thandle_t, void*, tmsize_t) { return 0; }

toff_t tiff_seek_in_memory(thandle_t handle, toff_t offset, int whence) {
  auto* source = static_cast<TiffSource*>(handle);
  toff_t base = 0;
  if (whence == SEEK_CUR) base = source->at;
  if (whence == SEEK_END) base = source->size;
  // Refuses a target that would wrap the unsigned offset, and leaves the cursor where it was. With
  // a base of 10, the largest accepted offset is the maximum value minus 10.
  if (offset > ~toff_t{0} - base) return toff_t(-1);
  source->at = base + offset;
  return source->at;
}

int tiff_close_nothing(thandle_t) { return 0; }
toff_t tiff_memory_size(thandle_t handle) { return static_cast<TiffSource*>(handle)->size; }
// Returning 0 says that no mapping is available, so libtiff fetches data through the read and seek
// callbacks.
int tiff_map_nothing(thandle_t, void**, toff_t*) { return 0; }
void tiff_unmap_nothing(thandle_t, void*, toff_t) {}
// The nonzero result tells libtiff that the message has been dealt with, which keeps it from going
// on to the global handler.
int tiff_message_ignored(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* tiff_open_on_memory(TiffSource& source) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(max_image_decode_bytes));
  TIFFOpenOptionsSetErrorHandlerExtR(options, tiff_message_ignored, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, tiff_message_ignored, nullptr);
  // In the mode string, r opens for reading and m turns off memory mapping. The handle keeps a
  // pointer to source, so source has to outlive it.
  TIFF* tiff = TIFFClientOpenExt("image", "rm", &source, tiff_read_from_memory, tiff_write_refused,
                                 tiff_seek_in_memory, tiff_close_nothing, tiff_memory_size, tiff_map_nothing,
                                 tiff_unmap_nothing, options);
  // libtiff copies the options while opening, so they can be freed whether or not the open
  // succeeded.
  TIFFOpenOptionsFree(options);
  return tiff;
}

// Unlike the setjmp-based adapters, errors here come back as return values, so a local vector is
// destroyed normally.
DecodeStatus tiff_read_first_directory(TIFF* tiff, DecoderGate& gate, RawImage& out) {
  std::uint32_t width = 0, height = 0;
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height)) {
    return DecodeStatus::Failure;
  }
  // The RGBA interface yields four bytes per pixel whatever the file stores, so the gate is asked
  // for that amount before any strip or tile is decoded.
  const DecodeStatus admitted = gate.admit(width, height, 4);
  if (admitted != DecodeStatus::Decoded) return admitted;
  char message[1024];
  TIFFRGBAImage image;
  // The argument 1 makes reading stop at the first error, so a damaged strip fails the image
  // instead of leaving a hole in it.
  if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&image, tiff, 1, message)) return DecodeStatus::Failure;
  // Values outside the eight defined orientations are treated as 1, meaning upright.
  const int orientation = image.orientation >= 1 && image.orientation <= 8 ? image.orientation : 1;
  image.req_orientation = image.orientation;  // rows as stored; the orientation is applied afterwards
  std::vector<std::uint32_t> raster;
  // Once TIFFRGBAImageBegin has succeeded, TIFFRGBAImageEnd must run on success and failure alike.
  // The outcome is therefore kept in read and tested after the cleanup.
  bool read = image.width == width && image.height == height && gate.allocate(out);
  if (read) {
    raster.resize(std::size_t(width) * height);
    read = TIFFRGBAImageGet(&image, raster.data(), width, height) != 0;
  }
  TIFFRGBAImageEnd(&image);
  if (!read) return DecodeStatus::Failure;
  // Source and destination are walked in step, which needs pixmap rows packed at width · 4 bytes
  // without padding.
  std::uint8_t* pixel = out.pixels.data.data();
  for (std::uint32_t packed : raster) {
    // The TIFFGet macros pick channels out of the packed integer by value, so the result doesn't
    // depend on the machine's byte order. A red of 200 under an alpha of 128 is stored as 128,
    // because a premultiplied channel may not exceed its alpha.
    const std::uint8_t alpha = std::uint8_t(TIFFGetA(packed));
    // A file that stores associated alpha is taken as it stands, kept within its alpha.
    pixel[0] = std::min<std::uint8_t>(std::uint8_t(TIFFGetR(packed)), alpha);
    pixel[1] = std::min<std::uint8_t>(std::uint8_t(TIFFGetG(packed)), alpha);
    pixel[2] = std::min<std::uint8_t>(std::uint8_t(TIFFGetB(packed)), alpha);
    pixel[3] = alpha;
    pixel += 4;
  }
  out.orientation = orientation;
  out.premultiplied = true;
  return DecodeStatus::Decoded;
}

}  // namespace

DecodeStatus decode_tiff(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out) {
  TiffSource source{bytes.data(), toff_t(bytes.size()), 0};
  TIFF* tiff = tiff_open_on_memory(source);
  if (!tiff) return DecodeStatus::Failure;
  // The status is held until the handle is closed, as closing still uses source through the
  // callbacks.
  const DecodeStatus status = tiff_read_first_directory(tiff, gate, out);
  TIFFClose(tiff);
  return status;
}

}  // namespace qo::raster::decode
