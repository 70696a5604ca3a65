#include "common/base64.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

namespace qo {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr std::uint8_t kNotASymbol = 0xFF;

constexpr std::array<std::uint8_t, 256> make_decode_table() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotASymbol);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  }
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecode = make_decode_table();

std::uint8_t symbol_value(char c) { return kDecode[static_cast<unsigned char>(c)]; }

// The two symbols of every 12-bit value, so the encoder looks up a pair of symbols at a time.
constexpr std::array<std::array<char, 2>, 4096> make_pair_table() {
  std::array<std::array<char, 2>, 4096> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
  return table;
}
constexpr std::array<std::array<char, 2>, 4096> kPairs = make_pair_table();

// Six bytes into eight symbols: the bytes are read as one big-endian word (eight bytes, of which
// the last two are not used) and cut into four 12-bit values.
void encode_six(const std::uint8_t* in, char* out) {
  std::uint64_t word;
  std::memcpy(&word, in, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = std::byteswap(word);
  for (int shift = 52, at = 0; shift >= 16; shift -= 12, at += 2) {
    std::memcpy(out + at, kPairs[(word >> shift) & 0xFFF].data(), 2);
  }
}

Base64Error invalid_symbol(std::size_t offset, char c) {
  return {Base64Error::Kind::InvalidSymbol, offset, static_cast<std::uint8_t>(c), 0};
}

// Decodes the final quad (one to four symbols, possibly padded) starting at `start`.
std::expected<void, Base64Error> decode_last_quad(std::string_view text, std::size_t start,
                                                  std::vector<std::uint8_t>& out) {
  std::array<std::uint32_t, 4> values{};
  std::size_t symbols = 0;
  std::size_t padding = 0;
  std::size_t first_pad = 0;
  char last_symbol = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kPad) {
      // Padding may only follow at least two data symbols of the quad.
      if (i - start < 2) return std::unexpected(invalid_symbol(i, c));
      if (padding++ == 0) first_pad = i;
      continue;
    }
    if (padding > 0) return std::unexpected(invalid_symbol(first_pad, kPad));
    const std::uint8_t value = symbol_value(c);
    if (value == kNotASymbol) return std::unexpected(invalid_symbol(i, c));
    values[symbols++] = value;
    last_symbol = c;
  }
  if (symbols == 1) {
    return std::unexpected(Base64Error{Base64Error::Kind::InvalidLength, 0, 0, start + symbols});
  }
  if ((symbols + padding) % 4 != 0) {
    return std::unexpected(Base64Error{Base64Error::Kind::InvalidPadding, 0, 0, 0});
  }
  const std::uint32_t bits = values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3];
  const std::size_t byte_count = symbols * 6 / 8;
  const std::uint32_t unused_mask = (1u << (24 - byte_count * 8)) - 1;
  if (symbols > 0 && (bits & unused_mask) != 0) {
    return std::unexpected(Base64Error{Base64Error::Kind::InvalidLastSymbol, start + symbols - 1,
                                       static_cast<std::uint8_t>(last_symbol), 0});
  }
  for (std::size_t i = 0; i < byte_count; ++i) {
    out.push_back(static_cast<std::uint8_t>(bits >> (16 - 8 * i)));
  }
  return {};
}

#if defined(__x86_64__)
// Twelve bytes into sixteen symbols with byte shuffles, for processors that have them (nearly all
// that run this): the bytes are spread so each 32-bit lane holds one group of three, the four
// 6-bit values of each lane are moved into bytes of their own with two multiplies, and each value
// becomes its symbol by adding the offset of its range of the alphabet.
__attribute__((target("ssse3"))) std::size_t encode_twelves(const std::uint8_t* in,
                                                            std::size_t size, char* out) {
  const __m128i spread = _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
  // By range: 'a' - 26 for 26-51, '0' - 52 for 52-61, '+' - 62, '/' - 63, then 'A' for 0-25.
  const __m128i offsets = _mm_setr_epi8(71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 65, 0, 0);
  std::size_t done = 0;
  // Sixteen bytes are read for each twelve used.
  for (; done + 16 <= size; done += 12, out += 16) {
    __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
    lanes = _mm_shuffle_epi8(lanes, spread);
    const __m128i high = _mm_mulhi_epu16(_mm_and_si128(lanes, _mm_set1_epi32(0x0FC0FC00)),
                                         _mm_set1_epi32(0x04000040));
    const __m128i low = _mm_mullo_epi16(_mm_and_si128(lanes, _mm_set1_epi32(0x003F03F0)),
                                        _mm_set1_epi32(0x01000010));
    const __m128i values = _mm_or_si128(high, low);
    // The range of each value as an index into the offsets: 0-25 give 13, 26-51 give 0, and
    // 52-63 give 1-12.
    const __m128i below_26 = _mm_cmpgt_epi8(_mm_set1_epi8(26), values);
    const __m128i range = _mm_or_si128(_mm_subs_epu8(values, _mm_set1_epi8(51)),
                                       _mm_and_si128(below_26, _mm_set1_epi8(13)));
    const __m128i symbols = _mm_add_epi8(values, _mm_shuffle_epi8(offsets, range));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), symbols);
  }
  return done;
}

// Asked once, when the module loads; the detection runs first, as the order of constructors
// across the module does not promise it.
const bool kHasByteShuffles = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
#endif

}  // namespace

void base64_encode_into(std::span<const std::uint8_t> bytes, char* next) {
  std::size_t i = 0;
#if defined(__x86_64__)
  if (kHasByteShuffles) {
    i = encode_twelves(bytes.data(), bytes.size(), next);
    next += i / 3 * 4;
  }
#endif
  // Six bytes at a time while eight can be read, then three at a time.
  for (; i + 8 <= bytes.size(); i += 6, next += 8) encode_six(bytes.data() + i, next);
  for (; i + 3 <= bytes.size(); i += 3, next += 4) {
    const std::uint32_t bits = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    next[0] = kAlphabet[bits >> 18];
    next[1] = kAlphabet[(bits >> 12) & 63];
    next[2] = kAlphabet[(bits >> 6) & 63];
    next[3] = kAlphabet[bits & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return;
  const std::uint32_t bits = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
  next[0] = kAlphabet[(bits >> 18) & 63];
  next[1] = kAlphabet[(bits >> 12) & 63];
  next[2] = rest == 2 ? kAlphabet[(bits >> 6) & 63] : kPad;
  next[3] = kPad;
}

std::string Base64Error::message() const {
  switch (kind) {
    case Kind::InvalidSymbol:
      return "Invalid symbol " + std::to_string(byte) + ", offset " + std::to_string(offset) + ".";
    case Kind::InvalidLength:
      return "Invalid input length: " + std::to_string(length);
    case Kind::InvalidLastSymbol:
      return "Invalid last symbol " + std::to_string(byte) + ", offset " + std::to_string(offset) +
             ".";
    case Kind::InvalidPadding:
      return "Invalid padding";
  }
  return "Invalid padding";
}

std::string base64_encode_after(std::string_view prefix, std::span<const std::uint8_t> bytes) {
  // Written in place without filling it first: an image's text can run to megabytes.
  // The size is returned as computed: the library may pass the capacity it allocated.
  const std::size_t size = prefix.size() + base64_encoded_length(bytes.size());
  std::string out;
  out.resize_and_overwrite(size, [&](char* data, std::size_t) {
    base64_encode_into(bytes, std::ranges::copy(prefix, data).out);
    return size;
  });
  return out;
}

std::string base64_encode(std::span<const std::uint8_t> bytes) { return base64_encode_after({}, bytes); }

std::string base64_encode(std::string_view bytes) {
  return base64_encode(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::expected<std::vector<std::uint8_t>, Base64Error> base64_decode(std::string_view text) {
  // A lone trailing byte outside the alphabet is named before the length fault it causes.
  if (text.size() % 4 == 1) {
    const char last = text.back();
    if (last != kPad && symbol_value(last) == kNotASymbol) {
      return std::unexpected(invalid_symbol(text.size() - 1, last));
    }
  }
  // Every quad but the last is plain data; the last may carry padding.
  const std::size_t remainder = text.size() % 4;
  const std::size_t last_quad =
      text.size() - (remainder == 0 ? std::min<std::size_t>(4, text.size()) : remainder);
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 3);
  for (std::size_t i = 0; i < last_quad; i += 4) {
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::uint8_t value = symbol_value(text[i + k]);
      if (value == kNotASymbol) return std::unexpected(invalid_symbol(i + k, text[i + k]));
      bits = bits << 6 | value;
    }
    out.push_back(static_cast<std::uint8_t>(bits >> 16));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
    out.push_back(static_cast<std::uint8_t>(bits));
  }
  if (auto done = decode_last_quad(text, last_quad, out); !done) {
    return std::unexpected(done.error());
  }
  return out;
}

}  // namespace qo
