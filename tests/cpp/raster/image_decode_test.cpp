/*
 * Checks the image decoder from encoded bytes to premultiplied RGBA pixels, one container format
 * or feature at a time. A test usually builds a tiny picture with the encoders from
 * image_fixtures.h, passes it through decode(), which flattens the outcome into a plain Decoded,
 * and compares that with expect_pixels(). The EXIF orientation reader and the channel
 * premultiplier are also called directly. The last test calls decode_registered_image() itself,
 * because it needs totals and charge records that live on between calls.
 */
#include <gtest/gtest.h>

#include "image_fixtures.h"
#include "raster/decode/decoded_image.h"
#include "raster/decode/exif_orientation.h"

namespace qo::raster {
namespace {

using testing::Bytes;
using testing::put_le;
using testing::rgba_pixels;

using Pixels = std::vector<std::array<int, 4>>;

// A decode result in a form that is easy to compare. When the decoder returns no image, width and
// height stay 0 and pixels stays empty, so status has to be checked before a pixel is indexed.
struct Decoded {
  DecodeStatus status;
  std::uint32_t width = 0, height = 0;
  Pixels pixels;  // premultiplied
  ChargeRecord record;
};

// Uses fresh totals on each call, so one picture's charges cannot push a later one over the page
// limits. Channels are widened to int, which makes failures print as numbers rather than
// characters.
Decoded decode(const Bytes& bytes) {
  DecodeTotals totals;
  Decoded out;
  const DecodeOutcome outcome = decode_registered_image(bytes, totals, out.record);
  out.status = outcome.status;
  if (outcome.image) {
    out.width = outcome.image->width, out.height = outcome.image->height;
    // The pixmap holds four bytes per pixel with no padding between rows, so a step of 4 walks it
    // in row order from the top left.
    for (std::size_t i = 0; i < outcome.image->data.size(); i += 4) {
      const std::uint8_t* p = &outcome.image->data[i];
      out.pixels.push_back({p[0], p[1], p[2], p[3]});
    }
  }
  return out;
}

// Compares channel by channel within the tolerance. The ASSERTs return from this helper alone, so
// the calling test goes on, and they keep the pixel loop from indexing a result that has no image.
// The expected list holds width × height pixels, row by row.
void expect_pixels(const Decoded& d, std::uint32_t width, std::uint32_t height, const Pixels& expected,
                   int tolerance = 0, const std::string& what = "") {
  ASSERT_EQ(d.status, DecodeStatus::Decoded) << what;
  ASSERT_EQ(d.width, width) << what;
  ASSERT_EQ(d.height, height) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(d.pixels[i][c], expected[i][c], tolerance) << what << " pixel " << i << " channel " << c;
    }
  }
}

// The last pixel is white with alpha 0. It has to come out as four zeros, so a path that forgets
// to premultiply shows up as 255s.
const Bytes four_colours = rgba_pixels({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 0}});
const Pixels four_colours_premultiplied = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}};

TEST(DecodeImage, EveryFormatDecodesToPremultipliedRgba) {
  Bytes rgb;
  // JPEG has no alpha channel, so the fourth byte of each pixel is dropped and the transparent
  // white pixel is expected back as opaque white.
  for (std::size_t i = 0; i < four_colours.size(); i += 4) rgb.insert(rgb.end(), {four_colours[i], four_colours[i + 1], four_colours[i + 2]});
  expect_pixels(decode(testing::png_rgba(2, 2, four_colours)), 2, 2, four_colours_premultiplied, 0, "png");
  expect_pixels(decode(testing::webp_lossless(2, 2, four_colours)), 2, 2, four_colours_premultiplied, 0, "webp");
  expect_pixels(decode(testing::tiff_rgba(2, 2, four_colours)), 2, 2, four_colours_premultiplied, 0, "tiff");
  // JPEG is lossy, and four saturated colours side by side in one block ring noticeably, hence the
  // wide tolerance. It still tells 0 from 255.
  expect_pixels(decode(testing::jpeg_rgb(2, 2, rgb)), 2, 2,
                {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}, 60, "jpeg");

  // Index 3 is the transparent one. Its palette colour 9, 9, 9 must not leak into the result.
  const Bytes palette{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
  expect_pixels(decode(testing::gif_indexed(2, 2, {0, 1, 2, 3}, palette, 3, false)), 2, 2,
                four_colours_premultiplied, 0, "gif");

  // 24-bit bottom-up BMP: rows padded to four bytes, blue-green-red.
  Bytes bmp = testing::bmp_headers(40, 2, 2, 24, 0, 54);
  bmp.insert(bmp.end(), {255, 0, 0, 255, 255, 255, 0, 0});  // bottom row: blue, white
  bmp.insert(bmp.end(), {0, 0, 255, 0, 255, 0, 0, 0});      // top row: red, green
  expect_pixels(decode(bmp), 2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}, 0,
                "bmp");
}

TEST(DecodeImage, AdobeCmykJpegBecomesRgb) {
  // Red and 50% grey as inverted CMYK, the way Adobe files store it.
  const Bytes inverted{255, 0, 0, 255, 255, 255, 255, 128};
  // Inverted samples count 255 as no ink, so a channel is ink × black / 255. The first pixel gives
  // red 255 × 255 / 255 = 255 and green 0 × 255 / 255 = 0; the second gives 255 × 128 / 255 = 128
  // in each channel.
  expect_pixels(decode(testing::jpeg_rgb(2, 1, inverted, 0, 100, true)), 2, 1, {{255, 0, 0, 255}, {128, 128, 128, 255}},
                8, "cmyk");
}

TEST(DecodeImage, PremultipliesWithRounding) {
  const Bytes half = rgba_pixels({{200, 100, 50, 128}});
  // With alpha 128 the first channel is (200 × 128 + 127) / 255 = 25727 / 255, which integer
  // division makes 100. The other two give 50 and 25 in the same way.
  const Pixels expected = {{100, 50, 25, 128}};
  expect_pixels(decode(testing::png_rgba(1, 1, half)), 1, 1, expected, 0, "png");
  // The TIFF reader premultiplies itself; its rounding must be the same.
  expect_pixels(decode(testing::tiff_rgba(1, 1, half)), 1, 1, expected, 0, "tiff");
  // Covers all 65536 pairs of channel and alpha. The counters are unsigned rather than
  // std::uint8_t, because an 8-bit counter would wrap to 0 and stay below 256 forever. ASSERT
  // stops at the first mismatch instead of printing thousands.
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned c = 0; c < 256; ++c) {
      ASSERT_EQ(premultiply_channel(std::uint8_t(c), std::uint8_t(a)), (c * a + 127) / 255) << c << " " << a;
    }
  }
}

TEST(DecodeImage, PngVariants) {
  // 16-bit samples scale to 8 bits with rounding: 0x8080 → 0x80, 0x7f7f → 0x7f.
  const std::uint16_t deep[] = {0xffff, 0x8080, 0x7f7f, 0xffff};
  expect_pixels(decode(testing::png_bytes(1, 1, deep, PNG_FORMAT_LINEAR_RGB_ALPHA)), 1, 1, {{255, 128, 127, 255}}, 1,
                "16-bit");
  // A palette with transparency expands to RGBA.
  const std::uint8_t indices[] = {0, 1};
  // Two RGBA entries: opaque red, and blue with alpha 0, which premultiplies to four zeros.
  const std::uint8_t colormap[] = {255, 0, 0, 255, 0, 0, 255, 0};
  expect_pixels(decode(testing::png_bytes(2, 1, indices, PNG_FORMAT_RGBA_COLORMAP, colormap, 2)), 2, 1,
                {{255, 0, 0, 255}, {0, 0, 0, 0}}, 0, "palette");
}

TEST(DecodeImage, InterlacedGifWithTransparentIndex) {
  // Nine rows put at least one row in each of the four interlace passes, and two in the first (0
  // and 8). The (x + y) % 3 pattern makes adjacent rows differ, so a row stored in the wrong place
  // is noticed.
  Bytes indices(3 * 9);
  for (std::size_t y = 0; y < 9; ++y) {
    for (std::size_t x = 0; x < 3; ++x) indices[y * 3 + x] = std::uint8_t((x + y) % 3);
  }
  // Only three colours are used; the fourth entry pads the colour map to a power of two.
  const Bytes palette{10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0};
  const Decoded gif = decode(testing::gif_indexed(3, 9, indices, palette, 2, true));
  Pixels expected;
  for (std::uint8_t index : indices) {
    expected.push_back(index == 2 ? std::array<int, 4>{0, 0, 0, 0}
                                  : std::array<int, 4>{palette[index * 3], palette[index * 3 + 1],
                                                       palette[index * 3 + 2], 255});
  }
  expect_pixels(gif, 3, 9, expected);
}

TEST(DecodeImage, GifFirstFrameAtItsOwnSize) {
  const Bytes palette{255, 0, 0, 0, 0, 255};
  const Bytes second{1, 1};
  // The frame is 2 × 1 and sits at (3, 2) on a 6 × 4 screen. The result must take the frame's
  // size, not the screen's, and ignore the offset. The second frame is all blue, so painting it
  // would turn the first pixel from red to blue.
  const Decoded gif = decode(testing::gif_indexed(2, 1, {0, 1}, palette, -1, false, 6, 4, 3, 2, &second));
  expect_pixels(gif, 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}});
}

TEST(DecodeImage, BmpRunLengthAndBitFields) {
  // RLE8, 4 × 2 bottom-up: a run of two index 1, a literal of 0, 1, 0 (cut at the row's end,
  // padded), end of line, then a run of four index 0 and the end of the image.
  Bytes rle = testing::bmp_headers(40, 4, 2, 8, 1, 54 + 8, 2);
  rle.insert(rle.end(), {0, 0, 255, 0, 255, 0, 0, 0});  // palette: red, blue
  rle.insert(rle.end(), {2, 1, 0, 3, 0, 1, 0, 0, 0, 0, 4, 0, 0, 1});
  const std::array<int, 4> r{255, 0, 0, 255}, b{0, 0, 255, 255};
  // Rows are coded bottom-up, so the first coded row, blue blue red blue, is the last one
  // expected.
  expect_pixels(decode(rle), 4, 2, {r, r, r, r, b, b, r, b}, 0, "rle8");

  // RLE4 with a move: the skipped pixels stay transparent.
  Bytes rle4 = testing::bmp_headers(40, 4, 1, 4, 2, 54 + 8, 2);
  rle4.insert(rle4.end(), {0, 0, 255, 0, 255, 0, 0, 0});
  // The bytes 0, 2, 2, 0 move two pixels right and no rows. The run 2, 0x10 then alternates the
  // two nibbles, giving index 1 (blue) and index 0 (red), and 0, 1 ends the image.
  rle4.insert(rle4.end(), {0, 2, 2, 0, 2, 0x10, 0, 1});
  expect_pixels(decode(rle4), 4, 1, {{0, 0, 0, 0}, {0, 0, 0, 0}, b, r}, 0, "rle4");

  // Top-down 32-bit with bit fields and an alpha mask in a V5 header.
  const std::uint32_t masks[4] = {0x0000ff00, 0x00ff0000, 0xff000000, 0x000000ff};
  Bytes fields = testing::bmp_headers(124, 2, -1, 32, 3, 14 + 124, 0, masks);
  put_le(fields, 0x000000ffu | 0x0000c800u, 4);  // red 200, opaque
  // Blue is premultiplied as (128 × 128 + 127) / 255 = 64.
  put_le(fields, 0x80000000u | 0x00000080u, 4);  // blue 128, alpha 128
  expect_pixels(decode(fields), 2, 1, {{200, 0, 0, 255}, {0, 0, 64, 128}}, 0, "bitfields");

  // 1-bit with a core header and a three-byte palette.
  Bytes core{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 12 + 6, 0, 0, 0};
  put_le(core, 12, 4);
  // The 12-byte core header stores width, height, planes and bit count in two bytes each, so the
  // pixels start at 14 + 12 + 6 = 32.
  put_le(core, 3, 2), put_le(core, 1, 2), put_le(core, 1, 2), put_le(core, 1, 2);
  core.insert(core.end(), {0, 0, 0, 255, 255, 255});
  core.insert(core.end(), {0b10100000, 0, 0, 0});
  expect_pixels(decode(core), 3, 1, {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}, 0, "core");

  // 16-bit 5-5-5 without bit fields.
  Bytes five = testing::bmp_headers(40, 1, 1, 16, 0, 54);
  // 0x7c00 sets the five red bits, and 31 of 31 must widen to the full 255. Two more bytes pad the
  // row to four.
  put_le(five, 0x7c00, 2), put_le(five, 0, 2);
  expect_pixels(decode(five), 1, 1, {{255, 0, 0, 255}}, 0, "555");
}

TEST(DecodeImage, OrientationTurnsAndMirrors) {
  const Bytes rgb{255, 0, 0, 0, 0, 255};  // red, blue
  // Orientation 6 means the stored picture is shown turned 90 degrees clockwise, so the left pixel
  // ends on top and 2 × 1 becomes 1 × 2.
  const Decoded turned = decode(testing::jpeg_rgb(2, 1, rgb, 6));
  ASSERT_EQ(turned.status, DecodeStatus::Decoded);
  EXPECT_EQ(turned.width, 1u);
  EXPECT_EQ(turned.height, 2u);
  EXPECT_GT(turned.pixels[0][0], 150);  // red on top
  EXPECT_GT(turned.pixels[1][2], 150);  // blue below

  // The red channel serves as a label from 1 to 6. Full alpha keeps the labels unchanged by
  // premultiplying, and TIFF stores them without loss, so the order can be compared exactly.
  const Bytes pixels = rgba_pixels({{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}, {5, 0, 0, 255},
                                    {6, 0, 0, 255}});  // 3 × 2: 1 2 3 / 4 5 6
  // Each case lists the labels row by row after turning. Orientation 6 gives rows 4 1, 5 2 and 6
  // 3. Orientations 5 to 8 swap width and height; 9 is outside the defined range and has to act
  // like 1.
  const std::vector<std::pair<int, std::vector<int>>> cases = {
      {1, {1, 2, 3, 4, 5, 6}}, {2, {3, 2, 1, 6, 5, 4}}, {3, {6, 5, 4, 3, 2, 1}}, {4, {4, 5, 6, 1, 2, 3}},
      {5, {1, 4, 2, 5, 3, 6}}, {6, {4, 1, 5, 2, 6, 3}}, {7, {6, 3, 5, 2, 4, 1}}, {8, {3, 6, 2, 5, 1, 4}},
      {9, {1, 2, 3, 4, 5, 6}}};
  for (const auto& [orientation, expected] : cases) {
    const Decoded d = decode(testing::tiff_rgba(3, 2, pixels, true, orientation));
    ASSERT_EQ(d.status, DecodeStatus::Decoded) << orientation;
    EXPECT_EQ(d.width, orientation >= 5 && orientation <= 8 ? 2u : 3u) << orientation;
    std::vector<int> got;
    for (const auto& p : d.pixels) got.push_back(p[0]);
    EXPECT_EQ(got, expected) << orientation;
  }
}

TEST(DecodeImage, ExifReaderIsBoundsChecked) {
  // A minimal TIFF header with one directory entry: tag 0x0112, type 3 (short), count 1 and the
  // value. The two arrays hold the same layout in little-endian and big-endian order, with values
  // 8 and 3.
  const Bytes little{'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 8, 0, 0, 0};
  const Bytes big{'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 3, 0, 0};
  EXPECT_EQ(decode::exif_orientation(little), 8);
  EXPECT_EQ(decode::exif_orientation(big), 3);
  Bytes zero = big;
  // Byte 19 is the low byte of the big-endian value. Values outside 1 to 8 fall back to 1, tried
  // here just below and just above the range.
  zero[19] = 0;
  EXPECT_EQ(decode::exif_orientation(zero), 1);
  Bytes nine = big;
  nine[19] = 9;
  EXPECT_EQ(decode::exif_orientation(nine), 1);
  // Cuts the block at each possible length. Even 20 bytes, which already hold the value, give 1,
  // because the 12-byte entry is not complete until byte 22.
  for (std::size_t n = 0; n < little.size(); ++n) {
    EXPECT_EQ(decode::exif_orientation(std::span(little).first(n)), 1) << n;
  }
  EXPECT_EQ(decode::exif_orientation(little), 8);
  {
  }
  Bytes far = big;
  far[7] = 0xf0;  // IFD offset past the end
  EXPECT_EQ(decode::exif_orientation(far), 1);
}

TEST(DecodeImage, AnimatedWebpGivesItsFirstFrame) {
  // The two frames share no colour, so taking the wrong one, or blending them, would be visible.
  const Bytes first = rgba_pixels({{255, 0, 0, 255}, {0, 255, 0, 255}});
  const Bytes second = rgba_pixels({{0, 0, 255, 255}, {0, 0, 255, 255}});
  expect_pixels(decode(testing::webp_animated(2, 1, first, second)), 2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}});
}

TEST(DecodeImage, ChargesAndLimits) {
  DecodeTotals totals;
  ChargeRecord record;
  const Bytes png = testing::png_rgba(2, 2, four_colours);
  ASSERT_EQ(decode_registered_image(png, totals, record).status, DecodeStatus::Decoded);
  EXPECT_EQ(record.pixels, 4u);
  EXPECT_EQ(record.decode_bytes, 4u * 4 + 4u * 4);  // RGBA samples plus the pixmap
  EXPECT_EQ(totals.decoded_bytes, 32u);

  const Bytes rgb{1, 2, 3, 4, 5, 6};
  ChargeRecord jpeg_record;
  decode_registered_image(testing::jpeg_rgb(2, 1, rgb), totals, jpeg_record);
  // A JPEG decodes to three samples per pixel, so two pixels cost 6 bytes of samples and 8 of
  // pixmap.
  EXPECT_EQ(jpeg_record.decode_bytes, 2u * 3 + 2u * 4);

  // Room is left for three pixels and the picture has four. The refusal must charge nothing,
  // neither in the record nor in the totals, and it is a different status from a failed decode.
  DecodeTotals full{max_page_decoded_pixels - 3, 0};
  ChargeRecord refused;
  EXPECT_EQ(decode_registered_image(png, full, refused).status, DecodeStatus::Refusal);
  EXPECT_EQ(refused.pixels, 0u);
  EXPECT_EQ(full.decoded_pixels, max_page_decoded_pixels - 3);

  // No input at all, two bare signatures with nothing behind them, and bytes that match no format
  // must each end in Failure.
  for (const Bytes& junk : {Bytes{}, Bytes{'B', 'M'}, Bytes{'G', 'I', 'F', '8', '9', 'a'}, Bytes{1, 2, 3, 4}}) {
    ChargeRecord none;
    EXPECT_EQ(decode_registered_image(junk, totals, none).status, DecodeStatus::Failure);
  }
}

}  // namespace
}  // namespace qo::raster
