#pragma once
// Bidirectional character types and paired-bracket data of characters, from ICU.
#include <cstdint>

namespace qo::text::bidi {

enum class BidiClass : std::uint8_t {
  L, R, AL,                              // strong
  EN, ES, ET, AN, CS, NSM, BN,           // weak
  B, S, WS, ON,                          // neutral
  LRE, LRO, RLE, RLO, PDF, LRI, RLI, FSI, PDI,  // explicit formatting
};

BidiClass bidi_class_of(char32_t ch);

enum class BracketType : std::uint8_t { None, Open, Close };

struct Bracket {
  BracketType type = BracketType::None;
  // For both ends of a pair the same value: the closing bracket, canonical equivalents folded.
  char32_t pair_key = 0;
};

Bracket bracket_of(char32_t ch);

inline bool is_isolate_initiator(BidiClass c) {
  return c == BidiClass::LRI || c == BidiClass::RLI || c == BidiClass::FSI;
}

// The characters that the explicit rules remove from further resolution.
inline bool is_removed_by_explicit_rules(BidiClass c) {
  return c == BidiClass::LRE || c == BidiClass::LRO || c == BidiClass::RLE ||
         c == BidiClass::RLO || c == BidiClass::PDF || c == BidiClass::BN;
}

}  // namespace qo::text::bidi
