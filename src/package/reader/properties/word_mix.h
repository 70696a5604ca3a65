#pragma once
// A quick 64-bit mix of texts, a word at a time, for digests and hash tables that live only in
// memory: the values are never stored, so they may change with the code.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qo::reader {

inline std::uint64_t mix_word(std::uint64_t digest, std::uint64_t word) {
  digest = (digest ^ word) * 0x9E3779B97F4A7C15ull;
  return digest ^ (digest >> 31);
}

// The text's length and bytes, eight at a time.
inline std::uint64_t mix_text_words(std::uint64_t digest, std::string_view text) {
  digest = mix_word(digest, text.size());
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    digest = mix_word(digest, word);
  }
  if (at < text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, text.size() - at);
    digest = mix_word(digest, word);
  }
  return digest;
}

}  // namespace qo::reader
