/*
 * Builds encoded PNG, JPEG, GIF, TIFF, WebP and BMP files in memory for the raster tests. The
 * encoders take raw samples or palette indices and return the finished file as Bytes;
 * rgba_pixels() turns a readable pixel list into such samples, and put_le() writes the
 * little-endian fields of BMP data. Results of library calls go unchecked, so callers have to pass
 * sizes and buffers that agree. TIFF alone takes a detour through a temporary file.
 */
#pragma once
// Small pictures encoded in the test with the libraries' own encoders (and BMP by hand), so no
// binary fixture is kept in the repository. Pixels are straight RGBA, rows top down.
#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qo::raster::testing {

using Bytes = std::vector<std::uint8_t>;

struct Rgba {
  std::uint8_t r, g, b, a;
};

inline Bytes rgba_pixels(std::initializer_list<Rgba> pixels) {
  Bytes out;
  for (const Rgba& p : pixels) out.insert(out.end(), {p.r, p.g, p.b, p.a});
  return out;
}

// Through libpng's simplified writer: `format` is a PNG_FORMAT_* value; 16-bit formats take
// two bytes per sample in native order, colour-mapped ones an index per pixel and `colormap`.
inline Bytes png_bytes(std::uint32_t width, std::uint32_t height, const void* pixels, std::uint32_t format,
                       const void* colormap = nullptr, std::uint32_t colormap_entries = 0) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  image.colormap_entries = colormap_entries;
  png_alloc_size_t size = 0;
  // With a null buffer the call just computes the needed size. The second call writes the file and
  // updates size, to which the vector is then trimmed. The 0 before the pixels keeps 16-bit
  // samples from being reduced to 8, and the 0 after them means rows without gaps.
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap);
  Bytes out(size);
  png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap);
  out.resize(size);
  return out;
}

inline Bytes png_rgba(std::uint32_t width, std::uint32_t height, const Bytes& pixels) {
  return png_bytes(width, height, pixels.data(), PNG_FORMAT_RGBA);
}

// RGB input (or CMYK, four samples, stored as given beside an Adobe marker); `exif_orientation`
// 0 writes no APP1 marker.
inline Bytes jpeg_rgb(std::uint32_t width, std::uint32_t height, const Bytes& rgb, int exif_orientation = 0,
                      int quality = 100, bool cmyk = false) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer, libjpeg allocates the output with malloc and grows it as needed,
  // which is why it is released with std::free below.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = cmyk ? 4 : 3;
  info.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Gives every component full resolution. The defaults halve the chroma of RGB input in both
  // directions, which would mix the colours of neighbouring pixels in pictures this small. It has
  // to follow jpeg_set_defaults, which sets these factors itself.
  for (int i = 0; i < info.num_components; ++i) info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  if (exif_orientation) {
    // The Exif prefix, a big-endian TIFF header, then a directory at offset 8 with the single tag
    // 0x0112, whose low value byte is the orientation. The last four zeros say that no further
    // directory follows.
    const std::uint8_t exif[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                                 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, std::uint8_t(exif_orientation), 0, 0, 0, 0, 0, 0};
    // Markers are accepted after jpeg_start_compress and before the first scanline, so this call
    // cannot move.
    jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
  }
  // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the next
  // input row.
  while (info.next_scanline < height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[std::size_t(info.next_scanline) * width * info.input_components]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffer and size are final only once jpeg_finish_compress has flushed the output, so the copy
  // comes after it and before the free.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Output callback for giflib. UserData is the vector given to EGifOpen, and returning the full
// length reports success; giflib takes any other count as a write error.
inline int gif_write_to_bytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Indices into `palette` (RGB triples, a power of two of them), rows written in the interlaced
// order when asked.
inline Bytes gif_indexed(int width, int height, const Bytes& indices, const Bytes& palette, int transparent_index,
                         bool interlaced, int screen_width = 0, int screen_height = 0, int left = 0, int top = 0,
                         const Bytes* second_frame = nullptr) {
  Bytes out;
  int error = 0;
  // The encoder keeps the address of `out` and writes through it until EGifCloseFile, so the
  // vector must stay in place until then.
  GifFileType* gif = EGifOpen(&out, gif_write_to_bytes, &error);
  const int colors = int(palette.size() / 3);
  ColorMapObject* map = GifMakeMapObject(colors, reinterpret_cast<const GifColorType*>(palette.data()));
  // Selects GIF89a, which has the control extension. The signature is written with the screen
  // descriptor, so the version has to be set first.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, screen_width ? screen_width : width, screen_height ? screen_height : height, 8, 0, map);
  // No disposal, no user input, no delay. A transparent index of -1 means that no colour is
  // transparent.
  GraphicsControlBlock control{0, false, 0, transparent_index};
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  // A control block applies to the image that follows it, so it is written before the image
  // descriptor. The second frame gets none.
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
  EGifPutImageDesc(gif, left, top, width, height, interlaced, nullptr);
  std::vector<int> rows;
  if (interlaced) {
    // giflib stores lines in the order it is given them, so the interlace order is made here. For
    // nine rows it is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
    }
  } else {
    for (int y = 0; y < height; ++y) rows.push_back(y);
  }
  for (int y : rows) EGifPutLine(gif, const_cast<GifPixelType*>(&indices[std::size_t(y) * width]), width);
  if (second_frame) {
    // The second frame has the first one's size but sits at the origin and is not interlaced.
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    for (int y = 0; y < height; ++y) {
      EGifPutLine(gif, const_cast<GifPixelType*>(&(*second_frame)[std::size_t(y) * width]), width);
    }
  }
  // Closing writes the trailer, so the file in `out` is complete only from here on. The screen
  // descriptor made its own copy of the colour map, and ours is freed separately.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// RGBA with unassociated alpha, or RGB when `alpha` is false; `orientation` as the tag holds it.
inline Bytes tiff_rgba(std::uint32_t width, std::uint32_t height, const Bytes& rgba, bool alpha = true,
                       int orientation = 1) {
  char path[] = "/tmp/qo-tiff-XXXXXX";
  // mkstemp creates the file under a unique name, so tests running at the same time do not
  // collide. The descriptor is closed because TIFFOpen opens the path itself.
  const int fd = mkstemp(path);
  close(fd);
  TIFF* tiff = TIFFOpen(path, "w");
  const std::uint16_t channels = alpha ? 4 : 3;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  if (alpha) {
    // Declares the fourth sample as alpha that has not been multiplied into the colours, which
    // leaves that work to the decoder.
    const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  Bytes row(std::size_t(width) * channels);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // The input has four bytes per pixel in either mode. Copying `channels` bytes drops the
      // alpha when the file is RGB.
      std::memcpy(&row[x * channels], &rgba[(std::size_t(y) * width + x) * 4], channels);
    }
    TIFFWriteScanline(tiff, row.data(), y, 0);
  }
  // Closing writes the tag directory, so the file can be read back only after this.
  TIFFClose(tiff);
  Bytes out;
  if (FILE* file = std::fopen(path, "rb")) {
    // `c` is an int so that the byte 0xff stays distinct from EOF.
    for (int c; (c = std::fgetc(file)) != EOF;) out.push_back(std::uint8_t(c));
    std::fclose(file);
  }
  std::remove(path);
  return out;
}

inline Bytes webp_lossless(int width, int height, const Bytes& rgba) {
  std::uint8_t* output = nullptr;
  // libwebp allocates the output, so it is copied and handed back to WebPFree. The fourth argument
  // is the row stride in bytes.
  const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
  Bytes out(output, output + size);
  WebPFree(output);
  return out;
}

// Two lossless frames; the first is what a still picture shows.
inline Bytes webp_animated(int width, int height, const Bytes& first, const Bytes& second) {
  WebPAnimEncoderOptions options;
  WebPAnimEncoderOptionsInit(&options);
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(width, height, &options);
  WebPConfig config;
  WebPConfigInit(&config);
  config.lossless = 1;
  int timestamp = 0;
  for (const Bytes* frame : {&first, &second}) {
    WebPPicture picture;
    WebPPictureInit(&picture);
    // Lossless coding works on ARGB samples, so this is set before the import, which then fills
    // that plane.
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    WebPPictureImportRGBA(&picture, frame->data(), width * 4);
    WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
    WebPPictureFree(&picture);
    timestamp += 100;
  }
  // A null frame marks the end. Its timestamp, 200 after two steps of 100, gives the second frame
  // its duration.
  WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
  WebPData data;
  WebPDataInit(&data);
  WebPAnimEncoderAssemble(encoder, &data);
  // The bytes belong to `data`, so they are copied before WebPDataClear releases them.
  Bytes out(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  WebPAnimEncoderDelete(encoder);
  return out;
}

// Appends the low `bytes` bytes, least significant first: 0x7c00 in two bytes becomes 00 7c.
// `bytes` may be at most 8, the width of the value.
inline void put_le(Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// File header and a DIB header of `header_size` (40, 108 or 124) with the given fields; the
// caller appends masks (for a 40-byte header), palette and pixels, and `pixel_offset` says
// where the pixels start.
inline Bytes bmp_headers(std::uint32_t header_size, std::int32_t width, std::int32_t height, int bit_count,
                         std::uint32_t compression, std::uint32_t pixel_offset, std::uint32_t colors_used = 0,
                         const std::uint32_t (&masks)[4] = {0, 0, 0, 0}) {
  Bytes out{'B', 'M'};
  put_le(out, 0, 4);
  put_le(out, 0, 4);
  put_le(out, pixel_offset, 4);
  put_le(out, header_size, 4);
  put_le(out, std::uint32_t(width), 4);
  // A negative height goes out as its two's complement bit pattern, which BMP readers take as rows
  // stored top down.
  put_le(out, std::uint32_t(height), 4);
  put_le(out, 1, 2);
  put_le(out, std::uint32_t(bit_count), 2);
  put_le(out, compression, 4);
  put_le(out, 0, 4);
  put_le(out, 2835, 4);
  put_le(out, 2835, 4);
  put_le(out, colors_used, 4);
  put_le(out, 0, 4);
  if (header_size > 40) {
    // The masks start at offset 54, right behind the first 40 header bytes. The resize fills the
    // rest of the longer header with zeros, up to 138 bytes for a 124-byte header.
    for (std::uint32_t mask : masks) put_le(out, mask, 4);
    out.resize(14 + header_size, 0);
  }
  return out;
}

}  // namespace qo::raster::testing
