// Truncated, bit-flipped and garbage pictures of every format are only failures: no crash, no
// hang, no unbounded memory and nothing written to stderr.
#include <gtest/gtest.h>

#include <random>

#include "image_fixtures.h"
#include "raster/decode/decoded_image.h"

namespace qo::raster {
namespace {

using testing::Bytes;

// One small valid picture per format, as a starting point for the mutations. With i at most 63, i
// * 4 reaches 252 and 255 - i stays above 191, so no channel value wraps.
std::vector<std::pair<std::string, Bytes>> seed_images() {
  Bytes rgba;
  for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {std::uint8_t(i * 4), std::uint8_t(255 - i), 40, 200});
  Bytes rgb, indices;
  for (int i = 0; i < 8 * 8; ++i) rgb.insert(rgb.end(), {std::uint8_t(i * 4), std::uint8_t(255 - i), 40});
  for (int i = 0; i < 8 * 8; ++i) indices.push_back(std::uint8_t(i % 4));
  Bytes bmp = testing::bmp_headers(40, 8, 8, 8, 1, 54 + 16, 4);
  bmp.insert(bmp.end(), {0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 0, 0, 9, 9, 9, 0});
  for (int row = 0; row < 8; ++row) bmp.insert(bmp.end(), {3, 1, 0, 4, 0, 1, 2, 3, 1, 2, 0, 0});
  bmp.insert(bmp.end(), {0, 1});
  return {
      {"png", testing::png_rgba(8, 8, rgba)},
      {"jpeg", testing::jpeg_rgb(8, 8, rgb, 6, 80)},
      {"gif", testing::gif_indexed(8, 8, indices, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1, true)},
      {"bmp", bmp},
      {"tiff", testing::tiff_rgba(8, 8, rgba)},
      {"webp", testing::webp_lossless(8, 8, rgba)},
  };
}

// The round number picks the kind of damage, so 2000 rounds give each kind 500 turns. The seed is
// copied and stays intact for the next round.
Bytes mutate(const Bytes& seed, std::mt19937& random, int round) {
  Bytes out = seed;
  switch (round % 4) {
    case 0:  // truncated
      // Both ends are included, so the result may be empty or the whole seed.
      out.resize(std::uniform_int_distribution<std::size_t>(0, seed.size())(random));
      break;
    case 1:  // bits flipped
      for (int i = 0, n = 1 + int(random() % 8); i < n; ++i) out[random() % out.size()] ^= std::uint8_t(1u << (random() % 8));
      break;
    case 2:  // bytes overwritten with extreme values, which hit sizes and counts
      for (int i = 0, n = 1 + int(random() % 4); i < n; ++i) out[random() % out.size()] = (random() & 1) ? 0xff : 0;
      break;
    default:  // garbage after the signature
      // The first 12 bytes stay, so the input can still be recognised as its format and the
      // garbage reaches that format's decoder.
      for (std::size_t i = std::min<std::size_t>(12, out.size()); i < out.size(); ++i) out[i] = std::uint8_t(random());
  }
  return out;
}

TEST(HostileImages, MutatedInputsOnlyFail) {
  // A fixed seed makes every run produce the same sequence of mutations, so a failure can be
  // repeated.
  std::mt19937 random(20261217);
  for (const auto& [format, seed] : seed_images()) {
    DecodeTotals totals;
    ChargeRecord record;
    // The undamaged picture must decode first, otherwise the failures that follow would prove
    // nothing about the damage.
    ASSERT_EQ(decode_registered_image(seed, totals, record).status, DecodeStatus::Decoded) << format;
    ::testing::internal::CaptureStderr();
    for (int round = 0; round < 2000; ++round) {
      const Bytes input = mutate(seed, random, round);
      // Fresh totals each round keep earlier rounds from using up a limit and hiding what this
      // input does.
      DecodeTotals page;
      ChargeRecord charge;
      const DecodeOutcome outcome = decode_registered_image(input, page, charge);
      // Some mutations still decode. Then the picture must have a nonzero width, exactly four
      // bytes per pixel and no more than the permitted pixel count.
      if (outcome.image) {
        ASSERT_GE(outcome.image->width, 1u);
        ASSERT_EQ(outcome.image->data.size(), std::size_t(outcome.image->width) * outcome.image->height * 4);
        // Widened to 64 bits before multiplying, so a huge size cannot wrap round to a small
        // product and pass.
        ASSERT_LE(std::uint64_t(outcome.image->width) * outcome.image->height, max_image_pixels);
      }
    }
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "") << format;
  }
}

TEST(HostileImages, HugeDeclaredSizesFailBeforeDecoding) {
  // Headers that claim more pixels than any picture may have fail on the header alone.
  Bytes bmp = testing::bmp_headers(40, 100000, 100000, 24, 0, 54);
  Bytes gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 2, 2, 0x44, 0x01, 0, ';'};
  for (const Bytes& input : {bmp, gif}) {
    DecodeTotals totals;
    ChargeRecord record;
    EXPECT_EQ(decode_registered_image(input, totals, record).status, DecodeStatus::Failure);
    // No pixels were counted, which shows the refusal came before any picture was accounted for.
    EXPECT_EQ(totals.decoded_pixels, 0u);
  }
}

}  // namespace
}  // namespace qo::raster
