#pragma once
// Level resolution of one bidirectional paragraph: the explicit rules, the isolating run
// sequences, and the weak, neutral and implicit rules on each sequence.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "text/bidi_class.h"

namespace qo::text::bidi {

constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);
constexpr std::uint8_t kMaxExplicitDepth = 125;

struct ParagraphState {
  std::span<const char32_t> chars;
  std::span<const BidiClass> classes;  // as the characters have them
  std::uint8_t base_level = 0;
  std::vector<BidiClass> types;  // as the rules change them
  std::vector<std::uint8_t> levels;
  std::vector<std::size_t> matching_pdi;  // for isolate initiators; kNoMatch elsewhere
};

struct IsolatingRunSequence {
  std::vector<std::size_t> positions;  // paragraph indices in text order, removed ones left out
  std::uint8_t level = 0;
  BidiClass sos = BidiClass::L;
  BidiClass eos = BidiClass::L;
};

// Levels and override types from embeddings, overrides and isolates.
void resolve_explicit_levels(ParagraphState& paragraph);

std::vector<IsolatingRunSequence> isolating_run_sequences(const ParagraphState& paragraph);

// Weak types, paired brackets, neutrals, then the implicit levels of one sequence.
void resolve_sequence(ParagraphState& paragraph, const IsolatingRunSequence& sequence);

// The level of every character; removed characters take the level of the character before them,
// or the base level at the paragraph's start.
std::vector<std::uint8_t> resolve_paragraph_levels(std::span<const char32_t> chars,
                                                   std::span<const BidiClass> classes,
                                                   std::uint8_t base_level);

}  // namespace qo::text::bidi
