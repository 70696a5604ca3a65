/*
 * Checks that image data held as raw bytes behaves like the data URL or Base64 text it stands for,
 * without holding that text. One test compares each answer with a separately encoded string, and
 * the other separates equality of text from identity of record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/base64.h"
#include "model/image_data.h"

namespace {

using qo::ByteBuffer;
using qo::model::ImageData;

ImageData of_bytes(const ByteBuffer& bytes, const char* mime = "image/png") {
  return ImageData::data_url_of(mime, std::make_shared<const ByteBuffer>(bytes));
}

// Data held as bytes answers every question as the text it stands for, at each padding length.
TEST(ImageData, BytesAnswerAsTheirText) {
  // Lengths 0 to 7 cover each remainder modulo 3, so the encoded text ends in no padding, two
  // signs or one.
  for (std::size_t length = 0; length <= 7; ++length) {
    ByteBuffer bytes;
    // The values climb from 0xF0 and wrap in the cast: at i = 6 the sum is 258, stored as 2.
    for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<std::uint8_t>(0xF0 + 3 * i));
    const std::string base64 = qo::base64_encode(std::span<const std::uint8_t>(bytes));
    const std::string url = "data:image/png;base64," + base64;
    const ImageData data = of_bytes(bytes);
    for (const auto& [held, text] : {std::pair{data, url}, std::pair{data.base64(), base64}}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(held.text(), text);
      EXPECT_EQ(held.size(), text.size());
      EXPECT_EQ(held.empty(), text.empty());
      EXPECT_FALSE(held.held_text());
      ASSERT_TRUE(held.bytes());
      EXPECT_TRUE(std::ranges::equal(*held.bytes(), bytes));
      for (std::size_t end = 0; end <= text.size(); ++end) {
        EXPECT_TRUE(held.starts_with(text.substr(0, end))) << end;
        // '#' occurs neither in the URL prefix nor in Base64, so adding it must break the match at
        // each length, even one past the end.
        EXPECT_FALSE(held.starts_with(text.substr(0, end) + "#")) << end;
      }
      EXPECT_EQ(held, ImageData(text));
      EXPECT_EQ(ImageData(text), held);
    }
    EXPECT_NE(data, data.base64());
  }
}

TEST(ImageData, ComparesByTextAndSharesItsRecord) {
  const ImageData data = of_bytes({1, 2, 3});
  const ImageData copy = data;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_TRUE(copy.same_record(data));
  EXPECT_EQ(copy.record(), data.record());
  // The Base64 form is a different view over the same bytes: same_record tells the views apart,
  // while record() is equal for both.
  EXPECT_FALSE(data.base64().same_record(data));
  EXPECT_EQ(data.base64().record(), data.record());

  EXPECT_EQ(data, of_bytes({1, 2, 3}));
  EXPECT_NE(data, of_bytes({1, 2, 4}));
  EXPECT_NE(data, of_bytes({1, 2, 3}, "image/gif"));
  EXPECT_EQ(data.base64(), of_bytes({1, 2, 3}, "image/gif").base64());
  // The bytes 1, 2, 3 encode to "AQID", so the trailing space alone makes these texts differ.
  EXPECT_NE(data, ImageData("data:image/png;base64,AQID "));

  // A text is held as it is, and its Base64 form is itself.
  const ImageData text("blob:abc");
  EXPECT_EQ(text.held_text(), "blob:abc");
  EXPECT_FALSE(text.bytes());
  EXPECT_TRUE(text.base64().same_record(text));
  EXPECT_TRUE(text.starts_with("blob:"));
  EXPECT_TRUE(ImageData().empty());
}

}  // namespace
