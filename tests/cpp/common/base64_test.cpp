/*
 * Checks the base64 encoder and decoder against fixed texts and against each other. A decoding
 * result, good or bad, is turned into one string first, so the tables can compare bytes and error
 * messages with plain equality.
 */
#include "common/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string decoded_text(std::string_view base64) {
  auto bytes = qo::base64_decode(base64);
  if (!bytes) return "error: " + bytes.error().message();
  return std::string(bytes->begin(), bytes->end());
}

TEST(Base64, EncodesWithPadding) {
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {std::string("\x00\xFF", 2), "AP8="},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {"\xFB\xFF", "+/8="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qo::base64_encode(c.bytes), c.text);
    EXPECT_EQ(decoded_text(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, RoundTripsEveryByteAtEveryLength) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) {
    // Since 7 and 256 share no factor, the first 256 steps already give each byte value once.
    // Lengths 1 to 300 also meet each remainder modulo 3, and so each form of padding.
    bytes.push_back(static_cast<char>(i * 7));
    EXPECT_EQ(decoded_text(qo::base64_encode(bytes)), bytes) << i;
  }
}

// Symbols are reported by byte value ('!' is 33) and offsets count from zero. Leftover bits must
// be zero: 'g' stands for 32 (100000), whose low four bits are clear, while 'h' is 33 (100001) and
// is refused.
TEST(Base64, RefusesWhatTheEncoderNeverWrites) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"Zm9v!A==", "Invalid symbol 33, offset 4."},
      {"Zm 9v", "Invalid symbol 32, offset 2."},
      {"Zm9v\n", "Invalid symbol 10, offset 4."},
      {"Zg==\n", "Invalid symbol 10, offset 4."},
      {"Zm9vYmFy-_==", "Invalid symbol 45, offset 8."},
      {"Zg==Zg==", "Invalid symbol 61, offset 2."},  // padding inside the data
      {"Zm9v====", "Invalid symbol 61, offset 4."},
      {"Z===", "Invalid symbol 61, offset 1."},
      {"=", "Invalid symbol 61, offset 0."},
      {"Zm=v", "Invalid symbol 61, offset 2."},  // data after padding
      {"Z", "Invalid input length: 1"},
      {"Zm9vY", "Invalid input length: 5"},
      {"Zg", "Invalid padding"},
      {"Zg=", "Invalid padding"},
      {"Zm8", "Invalid padding"},
      {"Zh==", "Invalid last symbol 104, offset 1."},  // trailing bits of "Zg==" set
      {"Zm9=", "Invalid last symbol 57, offset 2."},
      {"AP/=", "Invalid last symbol 47, offset 2."},
  };
  for (const auto& c : cases) EXPECT_EQ(decoded_text(c.text), std::string("error: ") + c.message) << c.text;
}

}  // namespace
