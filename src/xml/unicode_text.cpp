#include "xml/unicode_text.h"

#include <cstring>

#include "common/utf8.h"
#include "xml/byte_scan.h"
#include "xml/references.h"

namespace qo::xml {

namespace {

// Width of a sequence by its lead byte; 0 for a byte that cannot lead one.
int sequence_width(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The second byte's range is narrower for a few leads (no overlongs, surrogates or > U+10FFFF).
bool second_byte_fits(unsigned char lead, unsigned char byte) {
  switch (lead) {
    case 0xE0: return byte >= 0xA0 && byte <= 0xBF;
    case 0xED: return byte >= 0x80 && byte <= 0x9F;
    case 0xF0: return byte >= 0x90 && byte <= 0xBF;
    case 0xF4: return byte >= 0x80 && byte <= 0x8F;
    default: return byte >= 0x80 && byte <= 0xBF;
  }
}

// The sequence whose lead byte (0x80 or above) stands at data[i]: its width when it is valid, else
// how it fails.
struct SequenceRead {
  int width = 0;        // 0 for a byte that cannot lead a sequence
  int fault_at = 0;     // the index within the sequence of the first byte that does not fit
  bool incomplete = false;
  bool valid() const { return width > 0 && fault_at == 0 && !incomplete; }
};

SequenceRead read_sequence(const unsigned char* data, std::size_t size, std::size_t i) {
  const unsigned char lead = data[i];
  SequenceRead read{sequence_width(lead)};
  for (int k = 1; k < read.width; ++k) {
    if (i + k >= size) {
      read.incomplete = true;
      return read;
    }
    const unsigned char byte = data[i + k];
    const bool fits = k == 1 ? second_byte_fits(lead, byte) : (byte >= 0x80 && byte <= 0xBF);
    if (!fits) {
      read.fault_at = k;
      return read;
    }
  }
  return read;
}

std::string invalid_sequence(std::size_t length, std::size_t index) {
  return "invalid utf-8 sequence of " + std::to_string(length) + " bytes from index " +
         std::to_string(index);
}

#if defined(__SSE2__)
// Sixteen bytes at a time first: the mask of the bytes to look at, zero for a plain chunk.
int non_ascii_bytes(__m128i chunk) { return _mm_movemask_epi8(chunk); }

int maybe_disallowed_bytes(__m128i chunk) {
  // Below 0x20 and not tab, line feed or carriage return; or 0xEF, the lead byte of U+FFFE and
  // U+FFFF.
  const __m128i space =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')),
                                _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))),
                   _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
  const __m128i lead_ef = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(0xEF)));
  return _mm_movemask_epi8(_mm_or_si128(_mm_andnot_si128(space, bytes_below_space(chunk)), lead_ef));
}

template <class ChunkTest>
std::size_t skip_plain_chunks(const unsigned char* data, std::size_t size, std::size_t i,
                              ChunkTest flagged) {
  while (i + 16 <= size) {
    const int mask = flagged(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += 16;
  }
  return i;
}

// Signed, a byte of 0x80 or above is below 0x20 too; most chunks have neither.
__m128i bytes_below_space_or_non_ascii(__m128i chunk) {
  return _mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20));
}

// The mask of the bytes of `chunk` check_xml_text looks at one by one: of the `low` ones (see
// above), all but tab, line feed and carriage return.
int text_bytes_to_check(__m128i chunk, __m128i low) {
  if (_mm_movemask_epi8(low) == 0) return 0;
  const __m128i space =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')),
                                _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n'))),
                   _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
  return _mm_movemask_epi8(_mm_andnot_si128(space, low));
}

// skip_plain_chunks for check_xml_text two chunks a step: a pair of plain ASCII chunks passes
// with one test, which halves the steps over runs of plain markup.
std::size_t skip_plain_chunk_pairs(const unsigned char* data, std::size_t size, std::size_t i) {
  while (i + 32 <= size) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16));
    const __m128i first_low = bytes_below_space_or_non_ascii(first);
    const __m128i second_low = bytes_below_space_or_non_ascii(second);
    if (_mm_movemask_epi8(_mm_or_si128(first_low, second_low)) != 0) {
      if (const int mask = text_bytes_to_check(first, first_low); mask != 0) {
        return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
      }
      if (const int mask = text_bytes_to_check(second, second_low); mask != 0) {
        return i + 16 + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
      }
    }
    i += 32;
  }
  return i;
}
#endif

// From `i`, past every whole eight-byte word that `needs_a_look` does not flag; the index of the
// first byte to look at one by one.
template <class WordTest>
std::size_t skip_plain_words(const unsigned char* data, std::size_t size, std::size_t i, WordTest needs_a_look) {
  while (i + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    if (needs_a_look(word)) break;
    i += 8;
  }
  return i;
}

// Whether any byte of the word is below 0x20 or is 0xEF, the lead byte of U+FFFE and U+FFFF.
bool may_hold_disallowed(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const std::uint64_t below_space = (word - 0x20 * kOnes) & ~word & kHighs;
  const std::uint64_t flipped = word ^ (0xEF * kOnes);
  const std::uint64_t lead_ef = (flipped - kOnes) & ~flipped & kHighs;
  return (below_space | lead_ef) != 0;
}

std::string disallowed(char32_t code_point) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "character U+";
  for (int shift = 12; shift >= 0; shift -= 4) text += kHex[(code_point >> shift) & 0xF];
  return text + " is not allowed in XML";
}

}  // namespace

std::optional<std::string> disallowed_character_error(std::string_view text) {
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
#if defined(__SSE2__)
    i = skip_plain_chunks(data, size, i, maybe_disallowed_bytes);
#endif
    i = skip_plain_words(data, size, i, may_hold_disallowed);
    if (i >= size) break;
    const unsigned char byte = data[i];
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return disallowed(byte);
    if (byte == 0xEF && i + 2 < size && data[i + 1] == 0xBF && (data[i + 2] == 0xBE || data[i + 2] == 0xBF)) {
      return disallowed(data[i + 2] == 0xBE ? 0xFFFE : 0xFFFF);
    }
    ++i;
  }
  return std::nullopt;
}

std::optional<std::string> utf8_error(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Skip ASCII sixteen or eight bytes at a time: most markup is ASCII.
#if defined(__SSE2__)
    i = skip_plain_chunks(data, size, i, non_ascii_bytes);
#endif
    i = skip_plain_words(data, size, i, [](std::uint64_t word) { return (word & 0x8080808080808080ull) != 0; });
    if (i >= size) break;
    if (data[i] < 0x80) {
      ++i;
      continue;
    }
    const SequenceRead read = read_sequence(data, size, i);
    if (read.width == 0) return invalid_sequence(1, i);
    if (read.incomplete) return "incomplete utf-8 byte sequence from index " + std::to_string(i);
    if (read.fault_at != 0) return invalid_sequence(static_cast<std::size_t>(read.fault_at), i);
    i += static_cast<std::size_t>(read.width);
  }
  return std::nullopt;
}

XmlTextCheck check_xml_text(std::string_view text) {
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
#if defined(__SSE2__)
    i = skip_plain_chunk_pairs(data, size, i);
    i = skip_plain_chunks(data, size, i, [](__m128i chunk) {
      return text_bytes_to_check(chunk, bytes_below_space_or_non_ascii(chunk));
    });
#endif
    if (i >= size) break;
    const unsigned char byte = data[i];
    if (byte < 0x80) {
      if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
        return {!utf8_error(text.substr(i)), false};
      }
      ++i;
      continue;
    }
    // All before i is ASCII, so the rest answers for the whole text.
    if (!read_sequence(data, size, i).valid()) return {false, !disallowed_character_error(text.substr(i))};
    if (byte == 0xEF && data[i + 1] == 0xBF && (data[i + 2] == 0xBE || data[i + 2] == 0xBF)) {
      return {!utf8_error(text.substr(i)), false};
    }
    i += static_cast<std::size_t>(sequence_width(byte));
  }
  return {true, true};
}

std::optional<char32_t> first_unwritable_character(std::string_view text) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    const std::int32_t c = next_code_point_passing_surrogates(text, offset);
    if (c >= 0 && !is_xml_char(static_cast<char32_t>(c))) return static_cast<char32_t>(c);
  }
  return std::nullopt;
}

}  // namespace qo::xml
