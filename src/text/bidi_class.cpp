/*
 * Translates ICU's character properties into the types that the level rules use. The class lookup
 * is a plain mapping of ICU's direction values. The bracket lookup reduces both ends of a pair to
 * one key, so that matching a closing bracket to its opener is a comparison of two numbers.
 */
#include "text/bidi_class.h"

#include <unicode/uchar.h>

namespace qo::text::bidi {
namespace {

// The two angle brackets that are canonically equivalent to the CJK angle brackets.
char32_t fold_canonical(char32_t ch) {
  if (ch == 0x2329) return 0x3008;
  if (ch == 0x232A) return 0x3009;
  return ch;
}

}  // namespace

BidiClass bidi_class_of(char32_t ch) {
  switch (u_charDirection(static_cast<UChar32>(ch))) {
    case U_LEFT_TO_RIGHT: return BidiClass::L;
    case U_RIGHT_TO_LEFT: return BidiClass::R;
    case U_RIGHT_TO_LEFT_ARABIC: return BidiClass::AL;
    case U_EUROPEAN_NUMBER: return BidiClass::EN;
    case U_EUROPEAN_NUMBER_SEPARATOR: return BidiClass::ES;
    case U_EUROPEAN_NUMBER_TERMINATOR: return BidiClass::ET;
    case U_ARABIC_NUMBER: return BidiClass::AN;
    case U_COMMON_NUMBER_SEPARATOR: return BidiClass::CS;
    case U_DIR_NON_SPACING_MARK: return BidiClass::NSM;
    case U_BOUNDARY_NEUTRAL: return BidiClass::BN;
    case U_BLOCK_SEPARATOR: return BidiClass::B;
    case U_SEGMENT_SEPARATOR: return BidiClass::S;
    case U_WHITE_SPACE_NEUTRAL: return BidiClass::WS;
    case U_LEFT_TO_RIGHT_EMBEDDING: return BidiClass::LRE;
    case U_LEFT_TO_RIGHT_OVERRIDE: return BidiClass::LRO;
    case U_RIGHT_TO_LEFT_EMBEDDING: return BidiClass::RLE;
    case U_RIGHT_TO_LEFT_OVERRIDE: return BidiClass::RLO;
    case U_POP_DIRECTIONAL_FORMAT: return BidiClass::PDF;
    case U_LEFT_TO_RIGHT_ISOLATE: return BidiClass::LRI;
    case U_RIGHT_TO_LEFT_ISOLATE: return BidiClass::RLI;
    case U_FIRST_STRONG_ISOLATE: return BidiClass::FSI;
    case U_POP_DIRECTIONAL_ISOLATE: return BidiClass::PDI;
    // U_OTHER_NEUTRAL has no case of its own and comes through here.
    default: return BidiClass::ON;
  }
}

Bracket bracket_of(char32_t ch) {
  const auto c = static_cast<UChar32>(ch);
  switch (u_getIntPropertyValue(c, UCHAR_BIDI_PAIRED_BRACKET_TYPE)) {
    case U_BPT_OPEN:
      // An opening bracket is keyed by its partner, and folding comes after that step: U+2329 has
      // the partner U+232A, which folds to U+3009. It therefore pairs with either U+232A or
      // U+3009.
      return {BracketType::Open, fold_canonical(static_cast<char32_t>(u_getBidiPairedBracket(c)))};
    case U_BPT_CLOSE: return {BracketType::Close, fold_canonical(ch)};
    // Other characters get type None and key 0, so the type has to be tested before the key is
    // used.
    default: return {};
  }
}

}  // namespace qo::text::bidi
