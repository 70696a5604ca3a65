#pragma once
// Byte scanning of JSON text (string runs, digit runs), shared by the text reader's reading and
// skipping paths. Internal to src/common/json.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/ascii.h"

namespace qo::json::scan {

// Bytes that stand for themselves inside a string: ASCII other than a quote, a backslash or a
// control character.
inline constexpr std::array<bool, 256> kPlainStringByte = [] {
  std::array<bool, 256> table{};
  for (int b = 0x20; b < 0x80; ++b) table[static_cast<std::size_t>(b)] = true;
  table['"'] = false;
  table['\\'] = false;
  return table;
}();

inline bool is_plain_string_byte(char c) { return kPlainStringByte[static_cast<unsigned char>(c)]; }

// The first byte from p that is not plain (a quote, a backslash, a control character or a byte
// from 0x80), or end. Sixteen bytes at a time where SSE2 is there, then eight, then one.
inline const char* find_string_stop(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i space = _mm_set1_epi8(' ');
  while (end - p >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // The signed compare flags control characters and every byte from 0x80 (negative) at once.
    const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)),
                                      _mm_cmplt_epi8(block, space));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stop));
    if (mask != 0) return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      const std::uint64_t quotes = word ^ (kOnes * '"');
      const std::uint64_t backslashes = word ^ (kOnes * '\\');
      // Flags bytes below 0x20, quotes, backslashes and bytes from 0x80. Borrows may flag bytes
      // above a flagged one, never below it, so the lowest flag is exact.
      const std::uint64_t stop = (((word - kOnes * 0x20) & ~word) | ((quotes - kOnes) & ~quotes) |
                                  ((backslashes - kOnes) & ~backslashes) | word) &
                                 kHighs;
      if (stop != 0) return p + std::countr_zero(stop) / 8;
      p += 8;
    }
  }
  while (p < end && is_plain_string_byte(*p)) ++p;
  return p;
}

// The first byte from p that is not an ASCII digit, or end. Numbers are mostly short: a byte
// loop, whose exit the processor predicts and runs past, beats word or block tests on them.
inline const char* find_digit_end(const char* p, const char* end) {
  while (p < end && is_ascii_digit(*p)) ++p;
  return p;
}

// Eight bytes as one little-endian word, the first byte lowest.
inline std::uint64_t load_word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::big) word = std::byteswap(word);
  return word;
}

// How many of the eight bytes of `word` (first byte lowest) are ASCII digits before the first
// byte that is not one: 0 to 8.
inline int leading_digit_count(std::uint64_t word) {
  // After the xor a digit byte holds 0..9: neither it nor it plus 6 reaches 16. Any other byte
  // sets a high nibble in one of the two; a carry out of such a byte only marks higher bytes.
  const std::uint64_t x = word ^ 0x3030303030303030ull;
  const std::uint64_t stop = (x | (x + 0x0606060606060606ull)) & 0xF0F0F0F0F0F0F0F0ull;
  return stop == 0 ? 8 : std::countr_zero(stop) / 8;
}

// The value of the first `count` (1 to 8) bytes of `word` read as decimal digits, the first
// byte the most significant; the bytes must be ASCII digits.
inline std::uint64_t leading_digits_value(std::uint64_t word, int count) {
  // Shifting the other bytes out leaves zero digits in front of the wanted ones.
  std::uint64_t x = (word & 0x0F0F0F0F0F0F0F0Full) << (8 * (8 - count));
  x = x * 10 + (x >> 8);  // pairs of digits, in every other byte
  x = (((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  return static_cast<std::uint32_t>(x);
}

// The value of the four hex digits at p, or -1 when fewer than four follow.
inline int hex4(const char* p, const char* end) {
  if (end - p < 4) return -1;
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = hex_digit_value(p[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// Length of the well-formed UTF-8 sequence starting at p (first byte >= 0x80), or 0.
inline std::size_t utf8_sequence_length(const char* at, const char* stop) {
  const auto* p = reinterpret_cast<const unsigned char*>(at);
  const auto* end = reinterpret_cast<const unsigned char*>(stop);
  const unsigned char b = p[0];
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (static_cast<std::size_t>(end - p) < length) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((p[i] & 0xC0) != 0x80) return 0;
  return length;
}

// Passes over the well-formed UTF-8 sequences from p (first byte >= 0x80) up to the next ASCII
// byte; nullptr at an ill-formed one. Text in other scripts runs many sequences together.
inline const char* pass_utf8_run(const char* p, const char* end) {
  do {
    const std::size_t length = utf8_sequence_length(p, end);
    if (length == 0) return nullptr;
    p += length;
  } while (p < end && static_cast<unsigned char>(*p) >= 0x80);
  return p;
}

// Passes over the rest of a string from its first non-plain byte, for pass_string.
const char* pass_string_from_stop(const char* p, const char* end);

// Passes over the rest of a string whose opening quote is consumed, checking it as reading
// does: the position after its closing quote, or nullptr when reading it would fail.
inline const char* pass_string(const char* p, const char* end) {
  p = find_string_stop(p, end);
  // Most strings are one plain run.
  if (p < end && *p == '"') return p + 1;
  return pass_string_from_stop(p, end);
}

}  // namespace qo::json::scan
