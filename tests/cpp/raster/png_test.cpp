#include <gtest/gtest.h>

#include "page_fixture.h"
#include "raster/png.h"

namespace qo::raster {
namespace {

using testing::inflate_idat;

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
      --i;
      continue;
    }
    out.push_back(std::uint8_t(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

TEST(EncodePng, WhitePixelFileLayout) {
  const auto png = encode(1, 1, {255, 255, 255, 255});
  const auto head = hex("89504e470d0a1a0a 0000000d 49484452 00000001 00000001 08 06 00 00 00 1f15c489");
  ASSERT_GT(png.size(), head.size() + 12);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + long(head.size())), head);
  const std::size_t idat = head.size();
  EXPECT_EQ(std::string(png.begin() + long(idat) + 4, png.begin() + long(idat) + 8), "IDAT");
  EXPECT_EQ(png[idat + 8], 0x78);
  EXPECT_EQ(png[idat + 9], 0x01);
  const std::size_t iend = idat + 12 + testing::be32(png, idat);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin() + long(iend), png.end()), hex("00000000 49454e44 ae426082"));
  EXPECT_EQ(inflate_idat(png), hex("04ffffffff"));
}

TEST(EncodePng, RowFiltersStopAtAZeroScore) {
  EXPECT_EQ(inflate_idat(encode(1, 2, {255, 255, 255, 255, 255, 255, 255, 255})), hex("04ffffffff 0200000000"));
}

TEST(EncodePng, StraightensPremultipliedPixels) {
  const auto png = encode(4, 1, {64, 0, 0, 128, 1, 1, 1, 3, 0, 0, 0, 0, 10, 20, 30, 255});
  EXPECT_EQ(testing::decode_pixels(png),
            (std::vector<std::uint8_t>{128, 0, 0, 128, 85, 85, 85, 3, 0, 0, 0, 0, 10, 20, 30, 255}));
}

TEST(EncodePng, SamePixelsSameBytes) {
  std::vector<std::uint8_t> data(64 * 64 * 4);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i % 4 == 3 ? 255 : (i * 7) % 251);
  EXPECT_EQ(encode(64, 64, data), encode(64, 64, data));
}

TEST(EncodePng, EmptyPixmapIsRefused) {
  EXPECT_EQ(encode_png(Pixmap{0, 1, {}}).error(), "Zero width not allowed");
  EXPECT_EQ(encode_png(Pixmap{1, 0, {}}).error(), "Zero height not allowed");
}

}  // namespace
}  // namespace qo::raster
