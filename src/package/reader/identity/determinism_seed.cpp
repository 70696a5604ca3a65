/*
 * Folds a 64-digit hexadecimal digest into a nonzero 32-bit seed, word by word.
 */
#include "package/reader/identity/determinism_seed.h"

#include "package/reader/identity/hex_digits.h"

namespace qo::reader {

std::expected<std::uint32_t, package::DocxParseError> parse_determinism_seed(std::string_view seed) {
  const auto refused = [] {
    return std::unexpected(
        package::canonical_encoding_error("canonical determinism seed must be a SHA-256 hex digest"));
  };
  // parse_hex_word also takes shorter text, so this test is what guarantees eight full words and
  // keeps substr within range.
  if (seed.size() != 64) return refused();
  std::uint32_t folded = 0;
  for (std::size_t word = 0; word < 8; ++word) {
    const auto value = parse_hex_word(seed.substr(word * 8, 8));
    if (!value) return refused();
    folded ^= *value;
  }
  // Equal words cancel out, so a digest of eight identical words folds to 0 and takes the
  // constant.
  return folded == 0 ? 0x6D2B79F5u : folded;
}

}  // namespace qo::reader
