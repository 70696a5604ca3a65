/*
 * Checks the PNG encoder at three levels: exact file bytes for tiny images, pixels recovered by
 * the fixture's decoder, and the row filter alone against a plain reference. Pixmaps hold
 * premultiplied RGBA while the file holds straight RGBA, so the expected pixels differ from the
 * input where alpha is partial.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "page_fixture.h"
#include "raster/png.h"

namespace qo::raster {
namespace {

using testing::inflate_idat;

// The data must hold w × h × 4 bytes of premultiplied RGBA. On failure the result is empty, after
// the failure has been recorded.
std::vector<std::uint8_t> encode(std::uint32_t w, std::uint32_t h, std::vector<std::uint8_t> data) {
  Pixmap pixmap{w, h, std::move(data)};
  auto png = encode_png(std::move(pixmap));
  EXPECT_TRUE(png);
  return png ? *png : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> hex(std::string_view text) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    if (text[i] == ' ') {
      // Together with the loop's step of 2 this moves on by one character. At index 0 the unsigned
      // value wraps and comes back to 1. Spaces may therefore stand only between whole bytes.
      --i;
      continue;
    }
    out.push_back(std::uint8_t(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

TEST(EncodePng, WhitePixelFileLayout) {
  const auto png = encode(1, 1, {255, 255, 255, 255});
  // The signature and the complete IHDR chunk, 33 bytes: length 13, a size of 1 × 1, 8 bits per
  // channel, colour type 6 for RGBA, three zero fields and the CRC.
  const auto head = hex("89504e470d0a1a0a 0000000d 49484452 00000001 00000001 08 06 00 00 00 1f15c489");
  ASSERT_GT(png.size(), head.size() + 12);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + long(head.size())), head);
  const std::size_t idat = head.size();
  EXPECT_EQ(std::string(png.begin() + long(idat) + 4, png.begin() + long(idat) + 8), "IDAT");
  EXPECT_EQ(png[idat + 8], 0x78);
  EXPECT_EQ(png[idat + 9], 0x01);
  // Skips exactly one IDAT chunk. The rest of the file must be IEND, so a second IDAT would fail
  // the comparison.
  const std::size_t iend = idat + 12 + testing::be32(png, idat);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin() + long(iend), png.end()), hex("00000000 49454e44 ae426082"));
  // With nothing to the left or above, all four filters leave the same bytes and tie, so the last
  // one tried, type 4, is chosen.
  EXPECT_EQ(inflate_idat(png), hex("04ffffffff"));
}

TEST(EncodePng, RowFiltersStopAtAZeroScore) {
  // The second row equals the first, so Up leaves only zeros and the search ends with type 2.
  // Paeth would also reach zero, and the tie rule would pick it if the search went on.
  EXPECT_EQ(inflate_idat(encode(1, 2, {255, 255, 255, 255, 255, 255, 255, 255})), hex("04ffffffff 0200000000"));
}

TEST(EncodePng, StraightensPremultipliedPixels) {
  // Colour is multiplied by 255 and divided by alpha, then rounded: 64 at alpha 128 gives 127.5
  // and becomes 128, and 1 at alpha 3 gives 85. Zero alpha yields zeros and full alpha changes
  // nothing.
  const auto png = encode(4, 1, {64, 0, 0, 128, 1, 1, 1, 3, 0, 0, 0, 0, 10, 20, 30, 255});
  EXPECT_EQ(testing::decode_pixels(png),
            (std::vector<std::uint8_t>{128, 0, 0, 128, 85, 85, 85, 3, 0, 0, 0, 0, 10, 20, 30, 255}));
}

TEST(EncodePng, SamePixelsSameBytes) {
  std::vector<std::uint8_t> data(64 * 64 * 4);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i % 4 == 3 ? 255 : (i * 7) % 251);
  EXPECT_EQ(encode(64, 64, data), encode(64, 64, data));
}

// The filters as the PNG standard states them, one byte at a time, with the choice rule: Up,
// Sub, Average, Paeth in turn, the lowest sum of absolute signed bytes, a later filter on a tie,
// a zero sum ending the search.
std::vector<std::uint8_t> reference_filtered_row(const std::vector<std::uint8_t>& row,
                                                 const std::vector<std::uint8_t>& prior) {
  auto predict = [&](int type, std::size_t i) {
    const int a = i >= 4 ? row[i - 4] : 0, b = prior[i], c = i >= 4 ? prior[i - 4] : 0;
    if (type == 1) return a;
    if (type == 2) return b;
    if (type == 3) return (a + b) / 2;
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  };
  std::vector<std::uint8_t> best;
  std::uint64_t best_score = UINT64_MAX;
  for (int type : {2, 1, 3, 4}) {
    std::vector<std::uint8_t> out{std::uint8_t(type)};
    std::uint64_t score = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      out.push_back(std::uint8_t(row[i] - predict(type, i)));
      // Read as signed, 255 counts as 1 and 128 counts as 128. Converting to int before abs keeps
      // -128 in range.
      score += std::uint64_t(std::abs(int(std::int8_t(out.back()))));
    }
    if (score <= best_score) best_score = score, best = out;
    if (score == 0) break;
  }
  return best;
}

TEST(EncodePng, RowFiltersMatchTheByteRule) {
  // Rows around the 16-byte steps, of noise, of gradients, of flat runs with edges, and of the
  // extremes where the Paeth distances and the average's carry matter.
  std::uint32_t seed = 12345;
  // A fixed seed makes a failure repeatable. The comma expression first advances the seed, then
  // returns bits 16 to 23, since the low bits of such a generator repeat quickly.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, std::uint8_t(seed >> 16); };
  const std::function<std::uint8_t(std::size_t, int)> kinds[] = {
      [&](std::size_t, int) { return next(); },
      [&](std::size_t i, int y) { return std::uint8_t(i * 3 + y * 5); },
      [&](std::size_t i, int y) { return std::uint8_t(((i / 24) + y) % 2 ? 255 : 0); },
      [&](std::size_t, int) { return std::uint8_t(next() % 2 ? 255 : (next() % 2 ? 0 : 128)); },
      [&](std::size_t i, int y) { return std::uint8_t(i % 4 == 3 ? 255 : 250 + (i + y) % 6); },
  };
  // 4 and 8 stay below one 16-byte step, 16 and 3264 divide evenly, and the others leave 4 or 8
  // bytes over. All are multiples of 4, as rows hold whole RGBA pixels.
  for (std::size_t length : {4u, 8u, 16u, 20u, 36u, 40u, 68u, 3264u}) {
    for (const auto& kind : kinds) {
      std::vector<std::uint8_t> prior(length, 0);
      for (int y = 0; y < 4; ++y) {
        std::vector<std::uint8_t> row(length);
        for (std::size_t i = 0; i < length; ++i) row[i] = kind(i, y);
        std::vector<std::uint8_t> out(length + 1);
        filter_png_row(row.data(), prior.data(), length, out.data());
        ASSERT_EQ(out, reference_filtered_row(row, prior)) << length << " row " << y;
        // The next row is predicted from the raw bytes of this one, not from its filtered form.
        prior = row;
      }
    }
  }
}

TEST(EncodePng, EmptyPixmapIsRefused) {
  // Calls encode_png directly, because the encode helper would record the expected refusal as a
  // failure.
  EXPECT_EQ(encode_png(Pixmap{0, 1, {}}).error(), "Zero width not allowed");
  EXPECT_EQ(encode_png(Pixmap{1, 0, {}}).error(), "Zero height not allowed");
}

}  // namespace
}  // namespace qo::raster
