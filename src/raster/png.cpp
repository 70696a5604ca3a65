#include "raster/png.h"

#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace qo::raster {
namespace {

void unpremultiply(Pixmap& pixmap) {
  for (std::size_t i = 0; i < pixmap.data.size(); i += 4) {
    std::uint8_t* p = &pixmap.data[i];
    if (p[3] == 255) continue;
    const double a = p[3] / 255.0;
    for (int c = 0; c < 3; ++c) {
      const double v = p[c] / a + 0.5;
      p[c] = std::isnan(v) ? 0 : std::uint8_t(std::fmin(std::fmax(v, 0.0), 255.0));
    }
  }
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

void write_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data, std::size_t size) {
  put_u32(out, std::uint32_t(size));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data, data + size);
  const uLong crc = crc32_z(0, &out[type_at], 4 + size);
  put_u32(out, std::uint32_t(crc));
}

std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return std::uint8_t(a);
  return std::uint8_t(pb <= pc ? b : c);
}

// Tries Up, Sub, Average and Paeth in that order and keeps the lowest sum of absolute signed
// bytes, a later filter winning a tie and a zero sum stopping the search.
void filter_row(const std::uint8_t* row, const std::uint8_t* prior, std::size_t length, std::vector<std::uint8_t>& out,
                std::vector<std::uint8_t>& trial) {
  constexpr int bpp = 4;
  std::uint64_t best_score = std::numeric_limits<std::uint64_t>::max();
  const std::size_t start = out.size();
  out.resize(start + 1 + length);
  for (std::uint8_t type : {2, 1, 3, 4}) {
    std::uint64_t score = 0;
    for (std::size_t i = 0; i < length; ++i) {
      const int a = i >= bpp ? row[i - bpp] : 0;
      const int b = prior ? prior[i] : 0;
      const int c = (i >= bpp && prior) ? prior[i - bpp] : 0;
      int predicted = 0;
      switch (type) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = paeth(a, b, c); break;
      }
      trial[i] = std::uint8_t(row[i] - predicted);
      score += std::uint64_t(std::abs(int(std::int8_t(trial[i]))));
    }
    if (score <= best_score) {
      best_score = score;
      out[start] = type;
      std::copy(trial.begin(), trial.begin() + std::ptrdiff_t(length), out.begin() + std::ptrdiff_t(start + 1));
    }
    if (score == 0) break;
  }
}

}  // namespace

std::expected<std::vector<std::uint8_t>, RasterError> encode_png(Pixmap pixmap) {
  if (pixmap.width == 0) return std::unexpected("Zero width not allowed");
  if (pixmap.height == 0) return std::unexpected("Zero height not allowed");
  unpremultiply(pixmap);

  const std::size_t row_bytes = std::size_t(pixmap.width) * 4;
  std::vector<std::uint8_t> filtered;
  filtered.reserve((row_bytes + 1) * pixmap.height);
  std::vector<std::uint8_t> trial(row_bytes);
  for (std::uint32_t y = 0; y < pixmap.height; ++y) {
    const std::uint8_t* row = &pixmap.data[y * row_bytes];
    filter_row(row, y ? row - row_bytes : nullptr, row_bytes, filtered, trial);
  }
  pixmap.data = {};

  // Fastest level, 32 KiB window: the stream starts 78 01.
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::unexpected("zlib deflate initialisation failed");
  }
  std::vector<std::uint8_t> compressed(deflateBound(&stream, uLong(filtered.size())));
  stream.next_in = filtered.data();
  stream.avail_in = uInt(filtered.size());
  stream.next_out = compressed.data();
  stream.avail_out = uInt(compressed.size());
  const int status = deflate(&stream, Z_FINISH);
  compressed.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) return std::unexpected("zlib deflate failed");

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  std::uint8_t header[13];
  for (int i = 0; i < 4; ++i) {
    header[i] = std::uint8_t(pixmap.width >> (24 - 8 * i));
    header[4 + i] = std::uint8_t(pixmap.height >> (24 - 8 * i));
  }
  header[8] = 8, header[9] = 6, header[10] = 0, header[11] = 0, header[12] = 0;
  write_chunk(png, "IHDR", header, sizeof header);
  constexpr std::size_t max_chunk = 2147483647;
  for (std::size_t at = 0; at < compressed.size(); at += max_chunk) {
    write_chunk(png, "IDAT", compressed.data() + at, std::min(max_chunk, compressed.size() - at));
  }
  write_chunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace qo::raster
