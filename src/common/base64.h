#pragma once
// Base64 with the RFC 4648 standard alphabet, padded, without line breaks. Decoding is strict: it
// accepts exactly what the encoder writes and names the first fault it finds.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

struct Base64Error {
  enum class Kind {
    InvalidSymbol,      // a byte outside the alphabet, or padding where data belongs
    InvalidLength,      // a length that leaves a lone trailing symbol
    InvalidLastSymbol,  // the final symbol carries non-zero bits that no byte uses
    InvalidPadding,     // padding missing or shorter than the encoder writes
  };
  Kind kind;
  std::size_t offset = 0;  // InvalidSymbol, InvalidLastSymbol: offset of the symbol
  std::uint8_t byte = 0;   // InvalidSymbol, InvalidLastSymbol: the symbol's byte value
  std::size_t length = 0;  // InvalidLength: the input length

  std::string message() const;
};

std::string base64_encode(std::span<const std::uint8_t> bytes);
std::string base64_encode(std::string_view bytes);
// The length of the padded Base64 text of `bytes` bytes.
constexpr std::size_t base64_encoded_length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }
// Writes the Base64 text of `bytes` at `out`, which has room for all of it.
void base64_encode_into(std::span<const std::uint8_t> bytes, char* out);
// `prefix` followed by the Base64 text of `bytes`, written in place in one text (a data URL).
std::string base64_encode_after(std::string_view prefix, std::span<const std::uint8_t> bytes);

std::expected<std::vector<std::uint8_t>, Base64Error> base64_decode(std::string_view text);

}  // namespace qo
