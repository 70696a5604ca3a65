#pragma once
// Searches over XML text sixteen bytes at a time (with SSE2 where the target has it, byte by byte
// elsewhere), for the loops that look at every byte of a part.
#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qo::xml {

#if defined(__SSE2__)
// The lanes of `chunk` whose byte is below 0x20: flipping the top bit turns the unsigned order
// into the signed one the comparison uses.
inline __m128i bytes_below_space(__m128i chunk) {
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
  return _mm_cmplt_epi8(_mm_xor_si128(chunk, flip), _mm_set1_epi8(static_cast<char>(0x20 - 0x80)));
}

// The bytes that may end a name or an attribute key: every byte up to '/' (0x2F), which holds
// white space and the quotes, and '<' to '?' (0x3C-0x3F), which holds '=' and '>'. Two tests
// cover them; the few other bytes they let through are rare in names and checked again by the
// caller.
inline __m128i name_end_candidates(__m128i chunk) {
  const __m128i flipped = _mm_xor_si128(chunk, _mm_set1_epi8(static_cast<char>(0x80)));
  const __m128i up_to_slash = _mm_cmplt_epi8(flipped, _mm_set1_epi8(static_cast<char>(0x30 - 0x80)));
  const __m128i less_to_question = _mm_cmpeq_epi8(_mm_or_si128(chunk, _mm_set1_epi8(0x03)),
                                                  _mm_set1_epi8(0x3F));
  return _mm_or_si128(up_to_slash, less_to_question);
}
#endif

// The marks of sixteen bytes at `p` (which must lie in the input) that a start tag is read from:
// bit i of `candidates` when byte i may end a name or a key (name_end_candidates, which also
// flags every byte a value needs a look for), of `quotes` when byte i is '"'.
struct ChunkMarks {
  std::uint32_t candidates = 0;
  std::uint32_t quotes = 0;
};

inline ChunkMarks chunk_marks(const char* p) {
#if defined(__SSE2__)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return {static_cast<std::uint32_t>(_mm_movemask_epi8(name_end_candidates(chunk))),
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'))))};
#else
  ChunkMarks marks;
  for (unsigned i = 0; i < 16; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (c <= '/' || (c | 0x03) == '?') marks.candidates |= std::uint32_t{1} << i;
    if (c == '"') marks.quotes |= std::uint32_t{1} << i;
  }
  return marks;
#endif
}

// The first byte in [p, end) that `stop` flags, or end. `stop` must flag no byte above '/'
// other than '<', '=', '>' and '?': the others are found sixteen at a time, and each found is
// then checked against `stop`.
inline const char* find_name_end(const char* p, const char* end, const std::array<bool, 256>& stop) {
#if defined(__SSE2__)
  while (end - p >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    for (auto hits = static_cast<unsigned>(_mm_movemask_epi8(name_end_candidates(chunk))); hits != 0;
         hits &= hits - 1) {
      const char* at = p + __builtin_ctz(hits);
      if (stop[static_cast<unsigned char>(*at)]) return at;
    }
    p += 16;
  }
#endif
  while (p < end && !stop[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// The first '<' or '&' in [p, end), or end.
inline const char* find_markup_or_reference(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i less_than = _mm_set1_epi8('<');
  const __m128i ampersand = _mm_set1_epi8('&');
  while (end - p >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(chunk, less_than), _mm_cmpeq_epi8(chunk, ampersand)));
    if (hits != 0) return p + __builtin_ctz(static_cast<unsigned>(hits));
    p += 16;
  }
#endif
  while (p < end && *p != '<' && *p != '&') ++p;
  return p;
}

// An attribute value from just after its opening quote: where its closing quote stands (end when
// none does), and whether the value holds a byte that needs a closer look: '<', '&' or a byte
// below 0x20 (white space that decoding turns into a space, or a character XML does not allow).
struct QuotedValueScan {
  const char* close;
  bool needs_a_look;
};

inline QuotedValueScan scan_quoted_value(const char* p, const char* end, char quote) {
  bool look = false;
#if defined(__SSE2__)
  const __m128i quotes = _mm_set1_epi8(quote);
  const __m128i less_than = _mm_set1_epi8('<');
  const __m128i ampersand = _mm_set1_epi8('&');
  while (end - p >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto closing = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quotes)));
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(chunk, less_than), _mm_cmpeq_epi8(chunk, ampersand)),
        bytes_below_space(chunk));
    const auto specials = static_cast<unsigned>(_mm_movemask_epi8(special));
    if (closing != 0) {
      const unsigned before_close = (closing & (0u - closing)) - 1;  // the bits below the first quote
      return {p + __builtin_ctz(closing), look || (specials & before_close) != 0};
    }
    look = look || specials != 0;
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    const char c = *p;
    if (c == quote) return {p, look};
    if (c == '<' || c == '&' || static_cast<unsigned char>(c) < 0x20) look = true;
  }
  return {end, look};
}

// An attribute key="value" or key='value' read from its first byte in one look at the sixteen
// bytes there (which must lie in the input): the key's size when the key ends at '=' with a quote
// right after it, else 0; and the value as scan_quoted_value reads it from just after that quote,
// when its closing quote stands within those sixteen bytes, else a null `close`. The key is taken
// to end at the first byte find_name_end looks at, so it ends at an '=' only when no candidate
// byte comes before; a key holding another candidate ('-', '.') is left to find_name_end.
struct ShortAttributeScan {
  std::size_t key_size = 0;
  QuotedValueScan value{nullptr, false};
};

inline ShortAttributeScan scan_short_attribute(const char* p) {
  ShortAttributeScan scan;
#if defined(__SSE2__)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i quotes = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"'));
  const __m128i apostrophes = _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\''));
  const __m128i candidates = name_end_candidates(chunk);
  const auto candidate_bits = static_cast<unsigned>(_mm_movemask_epi8(candidates));
  if (candidate_bits == 0) return scan;
  const unsigned key_size = static_cast<unsigned>(__builtin_ctz(candidate_bits));
  if (key_size == 0 || key_size + 2 >= 16 || p[key_size] != '=') return scan;
  const char quote = p[key_size + 1];
  if (quote != '"' && quote != '\'') return scan;
  scan.key_size = key_size;
  const unsigned value_start = key_size + 2;
  const auto quote_bits =
      static_cast<unsigned>(_mm_movemask_epi8(quote == '"' ? quotes : apostrophes));
  const unsigned closing = quote_bits & (~0u << value_start);
  if (closing == 0) return scan;
  const unsigned close = static_cast<unsigned>(__builtin_ctz(closing));
  const __m128i special = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('<')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('&'))),
      bytes_below_space(chunk));
  const auto special_bits = static_cast<unsigned>(_mm_movemask_epi8(special));
  const unsigned within_value = ((1u << close) - 1) & (~0u << value_start);
  scan.value = {p + close, (special_bits & within_value) != 0};
#else
  (void)p;
#endif
  return scan;
}

}  // namespace qo::xml
