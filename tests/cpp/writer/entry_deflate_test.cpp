#include "package/writer/entry_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace qo::writer {
namespace {

std::vector<std::uint8_t> inflate_raw(const std::vector<std::uint8_t>& data, std::size_t size) {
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

// Repetitive markup with slowly changing numbers, so matches reach back across chunk boundaries.
std::vector<std::uint8_t> markup_of(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i) {
    text += "<w:p><w:r><w:t>paragraph " + std::to_string(i / 7) + "</w:t></w:r></w:p>";
  }
  text.resize(size);
  return {text.begin(), text.end()};
}

TEST(EntryDeflate, ChunkedStreamsInflateBackWithTheirCrcWhateverTheThreadCount) {
  const std::size_t chunk = kDeflateChunkBytes;
  const std::vector<std::size_t> sizes = {0, 1, chunk - 1, chunk, chunk + 1, 3 * chunk + 7, 5000};
  std::vector<std::vector<std::uint8_t>> contents;
  for (const std::size_t size : sizes) contents.push_back(markup_of(size));
  std::vector<std::span<const std::uint8_t>> views(contents.begin(), contents.end());

  const auto single = deflate_entries(views, 1);
  ASSERT_TRUE(single.has_value());
  ASSERT_EQ(single->size(), contents.size());
  for (std::size_t i = 0; i < contents.size(); ++i) {
    SCOPED_TRACE(sizes[i]);
    EXPECT_EQ(inflate_raw((*single)[i].data, sizes[i]), contents[i]);
    const auto crc = crc32_z(crc32_z(0L, Z_NULL, 0), contents[i].data(), contents[i].size());
    EXPECT_EQ((*single)[i].crc, static_cast<std::uint32_t>(crc));
  }
  // Primed with the content before them, the chunks lose next to nothing against one stream.
  std::vector<Bytef> whole(compressBound(static_cast<uLong>(sizes[5])));
  uLongf whole_size = whole.size();
  ASSERT_EQ(compress2(whole.data(), &whole_size, contents[5].data(), static_cast<uLong>(sizes[5]), 6), Z_OK);
  EXPECT_LE((*single)[5].data.size(), whole_size + whole_size / 50 + 64);

  for (const unsigned threads : {2u, 3u, 8u, 0u}) {
    const auto parallel = deflate_entries(views, threads);
    ASSERT_TRUE(parallel.has_value());
    for (std::size_t i = 0; i < contents.size(); ++i) {
      EXPECT_EQ((*parallel)[i].data, (*single)[i].data) << threads << " threads, size " << sizes[i];
      EXPECT_EQ((*parallel)[i].crc, (*single)[i].crc);
    }
  }
}

TEST(EntryDeflate, NoEntriesGiveNoResults) {
  const auto none = deflate_entries({}, 4);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace qo::writer
