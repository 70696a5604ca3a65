#pragma once
// Why a reference in text or in an attribute value could not be decoded, with the parser's texts.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qo::xml {

struct ReferenceError {
  enum class Kind : std::uint8_t {
    NoDigits,          // "&#;" or "&#x;"
    NotANumber,        // a character that is no digit of the radix
    NullCharacter,     // the value zero
    Surrogate,         // U+D800-U+DFFF
    BeyondUnicode,     // past U+10FFFF
    MissingSemicolon,  // an '&' with no ';' after it
    UnknownEntity,     // a name other than the five predefined entities
  };
  Kind kind = Kind::NotANumber;
  std::size_t start = 0;  // MissingSemicolon, UnknownEntity: the byte range in the raw value
  std::size_t end = 0;
  std::string name;  // UnknownEntity: the name between '&' and ';'

  std::string message() const;
  bool operator==(const ReferenceError&) const = default;
};

}  // namespace qo::xml
