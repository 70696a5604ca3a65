/*
 * Compresses generated markup of four sizes with one shared deflater and inflates each result
 * again to compare it with the input. The same loop compares the writer's checksum with zlib's
 * own. Because the deflater lives across the sizes, state left over from one entry would spoil the
 * next.
 */
#include "package/writer/entry_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace qo::writer {
namespace {

std::vector<std::uint8_t> inflate_raw(const std::vector<std::uint8_t>& data, std::size_t size) {
  // Negative window bits select raw deflate, without the zlib header and trailer. The one spare
  // output byte keeps the buffer non-empty for size 0 and lets a stream one byte too long show as
  // a mismatch.
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
  std::vector<std::uint8_t> out(size + 1);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  EXPECT_EQ(status, Z_STREAM_END) << "one complete stream";
  EXPECT_EQ(stream.avail_in, 0u) << "nothing after the final block";
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

// Repetitive markup with slowly changing numbers.
std::vector<std::uint8_t> markup_of(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i) {
    text += "<w:p><w:r><w:t>paragraph " + std::to_string(i / 7) + "</w:t></w:r></w:p>";
  }
  // The loop ends at or past the size, so the last repeat is cut.
  text.resize(size);
  return {text.begin(), text.end()};
}

TEST(EntryDeflate, StreamsInflateBackWithTheirCrc) {
  EntryDeflater deflater;  // one compressor for every entry, as a save uses it
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{5000}, std::size_t{3} << 20}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> content = markup_of(size);
    std::vector<std::uint8_t> out = {0xAB};  // compressed data is appended
    ASSERT_TRUE(deflater.deflate_into(content, out));
    EXPECT_EQ(out.front(), 0xAB);
    EXPECT_EQ(inflate_raw({out.begin() + 1, out.end()}, size), content);
    EXPECT_EQ(content_crc32(content), static_cast<std::uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), content.data(), size)));
    if (size > 5000) {
      EXPECT_LT(out.size(), size / 10);
    }
  }
}

}  // namespace
}  // namespace qo::writer
