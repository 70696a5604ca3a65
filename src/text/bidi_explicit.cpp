// The explicit rules: matching isolates, the direction of first-strong isolates, and the
// directional status stack of embeddings, overrides and isolates.
#include <vector>

#include "text/bidi_paragraph.h"

namespace qo::text::bidi {
namespace {

// Keeps a stack of initiators still open, so a PDI closes the innermost one. A PDI with nothing
// open is passed over, and initiators left on the stack keep kNoMatch: RLI LRI PDI matches the LRI
// at 1 with the PDI at 2 and leaves the RLI unmatched.
void match_isolates(ParagraphState& p) {
  p.matching_pdi.assign(p.classes.size(), kNoMatch);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < p.classes.size(); ++i) {
    if (is_isolate_initiator(p.classes[i])) {
      open.push_back(i);
    } else if (p.classes[i] == BidiClass::PDI && !open.empty()) {
      p.matching_pdi[open.back()] = i;
      open.pop_back();
    }
  }
}

// The first strong character after a first-strong isolate, up to its matching PDI, skipping
// nested isolates whole. True when it is right to left.
bool first_strong_is_rtl(const ParagraphState& p, std::size_t fsi) {
  const std::size_t end = p.matching_pdi[fsi] == kNoMatch ? p.classes.size() : p.matching_pdi[fsi];
  for (std::size_t i = fsi + 1; i < end; ++i) {
    const BidiClass c = p.classes[i];
    if (c == BidiClass::L) return false;
    if (c == BidiClass::R || c == BidiClass::AL) return true;
    if (is_isolate_initiator(c)) {
      // An unmatched nested isolate reaches to the end of the paragraph, so nothing after it can
      // count.
      if (p.matching_pdi[i] == kNoMatch) return false;
      // Lands on the PDI itself; the loop's increment then moves past it.
      i = p.matching_pdi[i];
    }
  }
  return false;
}

enum class Override : std::uint8_t { Neutral, Left, Right };

// `isolate` marks entries pushed by an isolate initiator. A PDF may not pop such an entry, and a
// PDI pops down to and including it.
struct StatusEntry {
  std::uint8_t level;
  Override override_status;
  bool isolate;
};

// The least odd level above the given one: 0 gives 1, 1 gives 3, 2 gives 3.
std::uint8_t next_odd(std::uint8_t level) { return static_cast<std::uint8_t>((level + 1) | 1); }
// The least even level above the given one: 0 gives 2, 1 gives 2, 2 gives 4.
std::uint8_t next_even(std::uint8_t level) { return static_cast<std::uint8_t>((level + 2) & ~1); }

class ExplicitResolver {
 public:
  explicit ExplicitResolver(ParagraphState& p) : p_(p) {
    stack_.reserve(kMaxExplicitDepth + 2);
    // This bottom entry is never popped, so `stack_.back()` is valid throughout.
    stack_.push_back({p.base_level, Override::Neutral, false});
  }

  void run() {
    for (std::size_t i = 0; i < p_.classes.size(); ++i) step(i);
  }

 private:
  void step(std::size_t i) {
    switch (const BidiClass c = p_.classes[i]) {
      case BidiClass::RLE: case BidiClass::LRE: case BidiClass::RLO: case BidiClass::LRO:
        push_embedding(c);
        p_.levels[i] = stack_.back().level;
        break;
      case BidiClass::RLI: case BidiClass::LRI: case BidiClass::FSI:
        // The initiator takes the level outside its isolate, so this must come before the push.
        // The PDI below pops first for the same reason, which puts both ends of a matched isolate
        // on one level.
        take_current(i);
        push_isolate(c == BidiClass::RLI || (c == BidiClass::FSI && first_strong_is_rtl(p_, i)));
        break;
      case BidiClass::PDI:
        pop_isolate();
        take_current(i);
        break;
      case BidiClass::PDF:
        pop_embedding();
        // Levels given to removed characters here are provisional; resolve_paragraph_levels
        // overwrites them at the end.
        p_.levels[i] = stack_.back().level;
        break;
      case BidiClass::B: p_.levels[i] = p_.base_level; break;
      case BidiClass::BN: p_.levels[i] = stack_.back().level; break;
      default: take_current(i); break;
    }
  }

  // The level of the current entry and, under an override, its direction as the type.
  void take_current(std::size_t i) {
    const StatusEntry& top = stack_.back();
    p_.levels[i] = top.level;
    if (top.override_status == Override::Left) p_.types[i] = BidiClass::L;
    if (top.override_status == Override::Right) p_.types[i] = BidiClass::R;
  }

  void push_embedding(BidiClass c) {
    const bool rtl = c == BidiClass::RLE || c == BidiClass::RLO;
    const std::uint8_t level = rtl ? next_odd(stack_.back().level) : next_even(stack_.back().level);
    // At level 124 an RLE still fits, at 125, but an LRE would need 126 and overflows. Once
    // something has overflowed, later embeddings overflow too, even if their level would fit, so
    // that closing characters pair up with the right openers.
    if (level <= kMaxExplicitDepth && overflow_isolates_ == 0 && overflow_embeddings_ == 0) {
      const Override status = c == BidiClass::RLO   ? Override::Right
                              : c == BidiClass::LRO ? Override::Left
                                                    : Override::Neutral;
      stack_.push_back({level, status, false});
    } else if (overflow_isolates_ == 0) {
      // Counted only outside overflowed isolates, since pop_embedding ignores a PDF inside one.
      ++overflow_embeddings_;
    }
  }

  void push_isolate(bool rtl) {
    const std::uint8_t level = rtl ? next_odd(stack_.back().level) : next_even(stack_.back().level);
    if (level <= kMaxExplicitDepth && overflow_isolates_ == 0 && overflow_embeddings_ == 0) {
      ++valid_isolates_;
      stack_.push_back({level, Override::Neutral, true});
    } else {
      ++overflow_isolates_;
    }
  }

  void pop_isolate() {
    // Overflowed isolates lie inside the valid ones, so they are closed first and leave the stack
    // alone.
    if (overflow_isolates_ > 0) {
      --overflow_isolates_;
    } else if (valid_isolates_ > 0) {
      // Closing an isolate also ends the embeddings left open inside it, both overflowed and
      // stacked. A nonzero `valid_isolates_` guarantees that the loop meets an isolate entry
      // before the bottom one.
      overflow_embeddings_ = 0;
      while (!stack_.back().isolate) stack_.pop_back();
      stack_.pop_back();
      --valid_isolates_;
    }
  }

  void pop_embedding() {
    if (overflow_isolates_ > 0) return;
    if (overflow_embeddings_ > 0) {
      --overflow_embeddings_;
    } else if (!stack_.back().isolate && stack_.size() >= 2) {
      stack_.pop_back();
    }
  }

  ParagraphState& p_;
  std::vector<StatusEntry> stack_;
  std::size_t overflow_isolates_ = 0;
  std::size_t overflow_embeddings_ = 0;
  std::size_t valid_isolates_ = 0;
};

}  // namespace

void resolve_explicit_levels(ParagraphState& paragraph) {
  paragraph.types.assign(paragraph.classes.begin(), paragraph.classes.end());
  paragraph.levels.assign(paragraph.classes.size(), paragraph.base_level);
  // Must precede the resolver, which reads `matching_pdi` to find how far a first-strong isolate
  // reaches.
  match_isolates(paragraph);
  ExplicitResolver(paragraph).run();
}

}  // namespace qo::text::bidi
