/*
 * Turns a premultiplied pixmap into PNG bytes. encode_png divides the colours by their alpha,
 * filters the rows in batches, feeds each batch to one zlib stream and wraps the result in chunks.
 * For each row four filters are scored and the chosen one is then run again to write the output.
 * Scoring and writing share one split of the row, with whole 16-byte blocks going through the SSE2
 * code and the rest through filtered_byte, so the two paths must give identical bytes. Prediction
 * reads unfiltered pixels, so the alpha division has to be finished before the first row is
 * filtered.
 */
#include "raster/png.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qo::raster {
namespace {

// Reads 16 bytes at `p`, so the caller must have that many left.
bool opaque_pixels(const std::uint8_t* p) {
#if defined(__SSE2__)
  // Four pixels at once: every alpha byte is 255.
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // The mask holds one bit per byte, byte 0 lowest. Alpha sits at bytes 3, 7, 11 and 15, which are
  // the bits of 0x8888; the colour bits are ignored.
  const int ones = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1)));
  return (ones & 0x8888) == 0x8888;
#else
  return p[3] == 255 && p[7] == 255 && p[11] == 255 && p[15] == 255;
#endif
}

// Opaque pixels already equal their straight form, so they are skipped four at a time. When a
// block fails the test only its first pixel is handled, and the next test starts 4 bytes further
// on.
void unpremultiply(Pixmap& pixmap) {
  std::uint8_t* data = pixmap.data.data();
  const std::size_t size = pixmap.data.size();
  std::size_t i = 0;
  while (i < size) {
    if (i + 16 <= size && opaque_pixels(data + i)) {
      i += 16;
      continue;
    }
    std::uint8_t* p = data + i;
    i += 4;
    if (p[3] == 255) continue;
    const double a = p[3] / 255.0;
    for (int c = 0; c < 3; ++c) {
      // Rounds to nearest: colour 60 at alpha 128 gives 60 / 0.502 = 119.5, plus 0.5 is 120.03,
      // stored as 120. At alpha 0 a zero colour is 0/0, a NaN that becomes 0, and a larger one is
      // infinite and clamps to 255. A colour above its alpha clamps to 255 too.
      const double v = p[c] / a + 0.5;
      p[c] = std::isnan(v) ? 0 : std::uint8_t(std::fmin(std::fmax(v, 0.0), 255.0));
    }
  }
}

// Most significant byte first, as PNG stores its integers, whatever the host's byte order.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

// Appends length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data, so the place of the type is remembered. `type` must be four characters, as
// the 4 in the checksum call assumes.
void write_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data, std::size_t size) {
  put_u32(out, std::uint32_t(size));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data, data + size);
  const uLong crc = crc32_z(0, &out[type_at], 4 + size);
  put_u32(out, std::uint32_t(crc));
}

// Filtered rows handed to the compressor at once.
constexpr std::size_t kFilterBatchBytes = std::size_t(1) << 18;

// The values are the PNG filter codes: they are written as the first byte of a line and also index
// FilterScores::by_type. Code 0, no filter, is not a candidate.
enum FilterType : std::uint8_t { kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };
// Distance back to the same channel of the pixel on the left, for RGBA bytes.
constexpr std::size_t kPixelBytes = 4;

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a = 50, b = 60, c =
// 52 the estimate is 58, the distances are 8, 2 and 6, and b is returned. Decoders use the same
// tie order, so it cannot change.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return std::uint8_t(a);
  return std::uint8_t(pb <= pc ? b : c);
}

// The byte filter `type` writes at `i`; `prior` is a row of zeros for the first row.
std::uint8_t filtered_byte(std::uint8_t type, const std::uint8_t* row, const std::uint8_t* prior, std::size_t i) {
  // The first pixel has nothing to its left, so its left and upper-left neighbours count as zero.
  const int a = i >= kPixelBytes ? row[i - kPixelBytes] : 0;
  const int b = prior[i];
  const int c = i >= kPixelBytes ? prior[i - kPixelBytes] : 0;
  int predicted = 0;
  switch (type) {
    case kSub: predicted = a; break;
    case kUp: predicted = b; break;
    // Added as ints so the carry survives: 200 and 100 give 150.
    case kAverage: predicted = (a + b) / 2; break;
    case kPaeth: predicted = paeth(a, b, c); break;
  }
  // Wraps modulo 256, which a decoder undoes by adding: 5 - 250 is stored as 11, and 11 + 250
  // wraps back to 5.
  return std::uint8_t(row[i] - predicted);
}

// Reads the byte as signed, so 255 counts as 1 and 128 as 128: small steps down cost as little as
// small steps up.
unsigned signed_magnitude(std::uint8_t v) { return unsigned(std::abs(int(std::int8_t(v)))); }

// Sums of the absolute signed bytes each filter gives, in the order Sub, Up, Average, Paeth.
struct FilterScores {
  // Indexed by FilterType; slot 0 stays zero and is not a score.
  std::uint64_t by_type[5] = {0, 0, 0, 0, 0};
};

#if defined(__SSE2__)
// Sixteen predictions at once, from the left (a), upper (b) and upper-left (c) neighbours.
__m128i average_floor(__m128i a, __m128i b) {
  // The SSE2 average rounds up while PNG needs the floor, so 1 is taken off wherever the sum is
  // odd. For 3 and 6 the average gives 5, the low bits differ, and the result is 4.
  return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

__m128i abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// The Paeth predictor on eight 16-bit lanes: a when |b - c| is the smallest distance, else b
// when |a - c| is no larger than |a + b - 2c|, else c.
__m128i paeth16(__m128i a, __m128i b, __m128i c) {
  // With p = a + b - c, the distances p - a, p - b and p - c reduce to b - c, a - c and their sum.
  // The largest magnitude is 510, which fits a 16-bit lane.
  const __m128i pa = abs16(_mm_sub_epi16(b, c));
  const __m128i pb = abs16(_mm_sub_epi16(a, c));
  const __m128i pc = abs16(_mm_add_epi16(_mm_sub_epi16(b, c), _mm_sub_epi16(a, c)));
  // These are the scalar tests negated. The comparisons are strict, so a tie leaves the mask clear
  // and keeps a, then b, as in paeth().
  const __m128i not_a = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
  const __m128i not_b = _mm_cmpgt_epi16(pb, pc);
  const __m128i b_or_c = _mm_or_si128(_mm_andnot_si128(not_b, b), _mm_and_si128(not_b, c));
  return _mm_or_si128(_mm_andnot_si128(not_a, a), _mm_and_si128(not_a, b_or_c));
}

// Widens the bytes to 16 bits because the distances need more than 8. Each result is one of the
// inputs, so packing back to bytes never saturates, and low then high restores the byte order.
__m128i paeth_predictor(__m128i a, __m128i b, __m128i c) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = paeth16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
  const __m128i high = paeth16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
  return _mm_packus_epi16(low, high);
}

template <std::uint8_t Type>
__m128i filtered_vector(__m128i x, __m128i a, __m128i b, __m128i c) {
  if constexpr (Type == kSub) return _mm_sub_epi8(x, a);
  if constexpr (Type == kUp) return _mm_sub_epi8(x, b);
  if constexpr (Type == kAverage) return _mm_sub_epi8(x, average_floor(a, b));
  if constexpr (Type == kPaeth) return _mm_sub_epi8(x, paeth_predictor(a, b, c));
}

// Two 64-bit sums of the absolute values of the sixteen signed bytes.
__m128i magnitude_sums(__m128i d) {
  // The smaller of d and -d as unsigned bytes is the magnitude: 255 and 1 give 1, and 128 is its
  // own negative and stays 128, matching signed_magnitude.
  const __m128i magnitude = _mm_min_epu8(d, _mm_sub_epi8(_mm_setzero_si128(), d));
  // The distance to zero adds up eight bytes in each half, so no byte sum can overflow.
  return _mm_sad_epu8(magnitude, _mm_setzero_si128());
}

std::uint64_t lane_total(__m128i sums) {
  return std::uint64_t(_mm_cvtsi128_si64(sums)) + std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}

__m128i load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
#endif

// Bytes before the first whole vector with a left neighbour, and where the scalar tail starts.
struct VectorSpan {
  std::size_t begin = 0, end = 0;
};

VectorSpan vector_span(std::size_t length) {
#if defined(__SSE2__)
  // A 40-byte row gives begin 4 and end 36: 4 scalar bytes, two vectors, 4 scalar bytes. Starting
  // one pixel in keeps the load at i - kPixelBytes inside the row.
  if (length >= kPixelBytes + 16) return {kPixelBytes, kPixelBytes + (length - kPixelBytes) / 16 * 16};
#endif
  // An empty vector range at the end of the row: the leading scalar loop does all the work, and
  // the vector and tail loops do nothing.
  return {length, length};
}

// Tries all four filters in one walk over the row without writing any filtered bytes. Both rows
// must hold `length` bytes.
FilterScores score_filters(const std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
  FilterScores scores;
  const VectorSpan span = vector_span(length);
  constexpr std::uint8_t types[] = {kSub, kUp, kAverage, kPaeth};
  for (std::size_t i = 0; i < span.begin; ++i)
    for (std::uint8_t type : types) scores.by_type[type] += signed_magnitude(filtered_byte(type, row, prior, i));
#if defined(__SSE2__)
  __m128i sub = _mm_setzero_si128(), up = sub, average = sub, paeth = sub;
  for (std::size_t i = span.begin; i < span.end; i += 16) {
    const __m128i x = load16(row + i), a = load16(row + i - kPixelBytes);
    const __m128i b = load16(prior + i), c = load16(prior + i - kPixelBytes);
    sub = _mm_add_epi64(sub, magnitude_sums(filtered_vector<kSub>(x, a, b, c)));
    up = _mm_add_epi64(up, magnitude_sums(filtered_vector<kUp>(x, a, b, c)));
    average = _mm_add_epi64(average, magnitude_sums(filtered_vector<kAverage>(x, a, b, c)));
    paeth = _mm_add_epi64(paeth, magnitude_sums(filtered_vector<kPaeth>(x, a, b, c)));
  }
  scores.by_type[kSub] += lane_total(sub);
  scores.by_type[kUp] += lane_total(up);
  scores.by_type[kAverage] += lane_total(average);
  scores.by_type[kPaeth] += lane_total(paeth);
#endif
  for (std::size_t i = span.end; i < length; ++i)
    for (std::uint8_t type : types) scores.by_type[type] += signed_magnitude(filtered_byte(type, row, prior, i));
  return scores;
}

// `out` must not overlap `row` or `prior`, since later bytes are predicted from the unfiltered
// values of earlier ones.
template <std::uint8_t Type>
void write_filtered(const std::uint8_t* row, const std::uint8_t* prior, std::size_t length, std::uint8_t* out) {
  const VectorSpan span = vector_span(length);
  for (std::size_t i = 0; i < span.begin; ++i) out[i] = filtered_byte(Type, row, prior, i);
#if defined(__SSE2__)
  for (std::size_t i = span.begin; i < span.end; i += 16) {
    const __m128i d = filtered_vector<Type>(load16(row + i), load16(row + i - kPixelBytes), load16(prior + i),
                                            load16(prior + i - kPixelBytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), d);
  }
#endif
  for (std::size_t i = span.end; i < length; ++i) out[i] = filtered_byte(Type, row, prior, i);
}

}  // namespace

std::uint8_t choose_png_filter(const std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
  const FilterScores scores = score_filters(row, prior, length);
  // Up, Sub, Average, Paeth in turn: a later filter wins a tie and a zero sum stops the search.
  std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
  std::uint8_t chosen = kUp;
  for (std::uint8_t type : {kUp, kSub, kAverage, kPaeth}) {
    const std::uint64_t score = scores.by_type[type];
    // In a white first row, Sub and Paeth both score 4, from the first pixel alone, and Paeth wins
    // the tie. If the next row is white as well, Up scores 0 and the search ends there.
    if (score <= best) best = score, chosen = type;
    if (score == 0) break;
  }
  return chosen;
}

void filter_png_row(const std::uint8_t* row, const std::uint8_t* prior, std::size_t length, std::uint8_t* out) {
  const std::uint8_t type = choose_png_filter(row, prior, length);
  out[0] = type;
  switch (type) {
    case kSub: return write_filtered<kSub>(row, prior, length, out + 1);
    case kUp: return write_filtered<kUp>(row, prior, length, out + 1);
    case kAverage: return write_filtered<kAverage>(row, prior, length, out + 1);
    default: return write_filtered<kPaeth>(row, prior, length, out + 1);
  }
}

std::expected<std::vector<std::uint8_t>, RasterError> encode_png(Pixmap pixmap) {
  if (pixmap.width == 0) return std::unexpected("Zero width not allowed");
  if (pixmap.height == 0) return std::unexpected("Zero height not allowed");
  unpremultiply(pixmap);

  const std::size_t row_bytes = std::size_t(pixmap.width) * 4;
  const std::size_t line_bytes = row_bytes + 1;
  // Fastest level, 32 KiB window: the stream starts 78 01.
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::unexpected("zlib deflate initialisation failed");
  }
  // The bound covers all filtered lines together, which is why the output pointer and space are
  // set once and not renewed in the loop.
  const uLong bound = deflateBound(&stream, uLong(line_bytes * pixmap.height));
  // Left uninitialised: only the pages the stream is written to are ever touched.
  const std::unique_ptr<std::uint8_t[]> compressed(new std::uint8_t[bound]);
  stream.next_out = compressed.get();
  stream.avail_out = uInt(bound);
  // The rows are filtered a batch at a time into one small buffer the compressor reads; the
  // stream is the same as that of the whole filtered image given at once.
  const std::size_t rows_per_batch = std::max<std::size_t>(1, kFilterBatchBytes / line_bytes);
  std::vector<std::uint8_t> batch(std::min<std::size_t>(rows_per_batch, pixmap.height) * line_bytes);
  const std::vector<std::uint8_t> zero_row(row_bytes, 0);
  int status = Z_OK;
  // `y` advances in the inner loop, so after a batch it is already the index of the next unread
  // row.
  for (std::uint32_t y = 0; y < pixmap.height && status == Z_OK;) {
    const std::size_t rows = std::min<std::size_t>(rows_per_batch, pixmap.height - y);
    for (std::size_t r = 0; r < rows; ++r, ++y) {
      const std::uint8_t* row = &pixmap.data[y * row_bytes];
      // The row above comes from the pixmap and not from the batch, so prediction carries on
      // across batch borders.
      filter_png_row(row, y ? row - row_bytes : zero_row.data(), row_bytes, &batch[r * line_bytes]);
    }
    stream.next_in = batch.data();
    stream.avail_in = uInt(rows * line_bytes);
    // The last batch asks zlib to finish. Success is then Z_STREAM_END, which also ends the loop.
    status = deflate(&stream, y == pixmap.height ? Z_FINISH : Z_NO_FLUSH);
    // The next turn overwrites the batch buffer, so input left unread would be lost; it is treated
    // as a failure.
    if (status == Z_OK && stream.avail_in != 0) status = Z_BUF_ERROR;
  }
  const std::size_t compressed_size = stream.total_out;
  deflateEnd(&stream);
  if (status != Z_STREAM_END) return std::unexpected("zlib deflate failed");
  pixmap.data = {};

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  std::uint8_t header[13];
  for (int i = 0; i < 4; ++i) {
    header[i] = std::uint8_t(pixmap.width >> (24 - 8 * i));
    header[4 + i] = std::uint8_t(pixmap.height >> (24 - 8 * i));
  }
  // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter methods
  // and no interlacing.
  header[8] = 8, header[9] = 6, header[10] = 0, header[11] = 0, header[12] = 0;
  write_chunk(png, "IHDR", header, sizeof header);
  // PNG limits a chunk's length to 2^31 - 1, so a longer stream is split over several IDAT chunks.
  constexpr std::size_t max_chunk = 2147483647;
  // Each chunk costs 12 bytes besides its data. The signature and IHDR are already in size(), and
  // the 25 leaves room for IEND, so the appends below do not reallocate.
  png.reserve(png.size() + 25 + 12 * (compressed_size / max_chunk + 1) + compressed_size);
  for (std::size_t at = 0; at < compressed_size; at += max_chunk) {
    write_chunk(png, "IDAT", compressed.get() + at, std::min(max_chunk, compressed_size - at));
  }
  write_chunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace qo::raster
