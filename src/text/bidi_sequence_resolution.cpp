// The weak, paired-bracket, neutral and implicit rules over one isolating run sequence.
#include <algorithm>
#include <map>
#include <optional>

#include "text/bidi_paragraph.h"

namespace qo::text::bidi {
namespace {

using C = BidiClass;

constexpr std::size_t kBracketStackSize = 63;

bool is_neutral_or_isolate(C c) {
  return c == C::B || c == C::S || c == C::WS || c == C::ON || c == C::LRI || c == C::RLI ||
         c == C::FSI || c == C::PDI;
}

// The direction a resolved type counts as for neutrals and brackets: numbers count as R.
std::optional<C> strong_direction(C c) {
  if (c == C::L) return C::L;
  if (c == C::R || c == C::EN || c == C::AN) return C::R;
  return std::nullopt;
}

// Works on `t_`, a copy of the sequence's types: index i there stands for paragraph position
// `s_.positions[i]`. The steps in run() depend on their order, as each reads the types the one
// before left. Only the final levels go back to the paragraph.
class SequenceResolver {
 public:
  SequenceResolver(ParagraphState& p, const IsolatingRunSequence& s)
      : p_(p), s_(s), embedding_(s.level % 2 ? C::R : C::L) {
    t_.reserve(s.positions.size());
    for (const std::size_t position : s.positions) t_.push_back(p.types[position]);
  }

  void run() {
    resolve_weak_types();
    resolve_paired_brackets();
    resolve_neutrals();
    resolve_implicit_levels();
  }

 private:
  // The class before overrides and weak rules, needed to recognise marks after W1 has retyped
  // them.
  C original(std::size_t i) const { return p_.classes[s_.positions[i]]; }

  void set_types(std::size_t first, std::size_t end, C type) {
    std::fill(t_.begin() + static_cast<std::ptrdiff_t>(first),
              t_.begin() + static_cast<std::ptrdiff_t>(end), type);
  }

  void resolve_weak_types() {
    const std::size_t n = t_.size();
    for (std::size_t i = 0; i < n; ++i) {  // W1
      if (t_[i] != C::NSM) continue;
      // Going left to right lets several marks in a row take the type of the same base character;
      // at the start they take `sos`.
      if (i == 0) t_[i] = s_.sos;
      else t_[i] = is_isolate_initiator(t_[i - 1]) || t_[i - 1] == C::PDI ? C::ON : t_[i - 1];
    }
    C last_strong = s_.sos;
    for (C& t : t_) {  // W2, W3
      // Recorded before AL becomes R below, so that a number after Arabic letters turns into AN
      // while one after R stays EN.
      if (t == C::L || t == C::R || t == C::AL) last_strong = t;
      if (t == C::EN && last_strong == C::AL) t = C::AN;
      if (t == C::AL) t = C::R;
    }
    // A single separator between equal number types joins them, so "1,2" becomes EN throughout. In
    // "1,,2" neither comma has a number on both sides, and both stay CS.
    for (std::size_t i = 1; i + 1 < n; ++i) {  // W4
      const C before = t_[i - 1];
      if (before != t_[i + 1]) continue;
      const bool between_numbers = t_[i] == C::ES ? before == C::EN
                                   : t_[i] == C::CS ? before == C::EN || before == C::AN
                                                    : false;
      if (between_numbers) t_[i] = before;
    }
    for (std::size_t i = 0; i < n;) {  // W5
      if (t_[i] != C::ET) { ++i; continue; }
      std::size_t end = i;
      while (end < n && t_[end] == C::ET) ++end;
      // The whole row of terminators is taken at once, so one number at either end is enough: ET
      // ET EN becomes EN EN EN.
      if ((i > 0 && t_[i - 1] == C::EN) || (end < n && t_[end] == C::EN)) {
        set_types(i, end, C::EN);
      }
      i = end;
    }
    for (C& t : t_) {  // W6
      if (t == C::ES || t == C::ET || t == C::CS) t = C::ON;
    }
    // Starts afresh from `sos`, now that AL is gone. In a level 0 sequence with `sos` L, a leading
    // "12" becomes L and so stays at level 0 instead of rising to 2.
    last_strong = s_.sos;
    for (C& t : t_) {  // W7
      if (t == C::L || t == C::R) last_strong = t;
      if (t == C::EN && last_strong == C::L) t = C::L;
    }
  }

  // Bracket pairs by the position of their opening bracket. The stack holds at most 63 open
  // brackets; past that no further pair is looked for in this sequence.
  std::vector<std::pair<std::size_t, std::size_t>> bracket_pairs() const {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::vector<std::pair<char32_t, std::size_t>> open;  // pair key, position
    for (std::size_t i = 0; i < t_.size(); ++i) {
      // A bracket that an override has turned into L or R no longer takes part in pairing.
      if (t_[i] != C::ON) continue;
      const Bracket bracket = bracket_of(p_.chars[s_.positions[i]]);
      if (bracket.type == BracketType::Open) {
        if (open.size() == kBracketStackSize) break;
        open.emplace_back(bracket.pair_key, i);
      } else if (bracket.type == BracketType::Close) {
        for (std::size_t depth = open.size(); depth > 0; --depth) {
          if (open[depth - 1].first != bracket.pair_key) continue;
          pairs.emplace_back(open[depth - 1].second, i);
          // Drops the matched opener and the unclosed ones above it: in "([)]" the round pair is
          // found, the square opener is discarded, and the final "]" matches nothing.
          open.resize(depth - 1);
          break;
        }
      }
    }
    // Pairs are found in the order they close, inner before outer. They must be resolved in
    // opening order, because an outer bracket's direction can be the context of an inner one.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }

  void resolve_paired_brackets() {
    const auto pairs = bracket_pairs();
    if (pairs.empty()) return;
    // The strong direction before each position as the weak rules left it; brackets set since
    // then are kept apart, by position.
    std::vector<std::pair<std::size_t, C>> strong_before(t_.size());
    std::pair<std::size_t, C> last{kNoMatch, s_.sos};
    for (std::size_t i = 0; i < t_.size(); ++i) {
      // Stored before position i is looked at, so the entry covers only what precedes it. kNoMatch
      // marks the case where only `sos` does.
      strong_before[i] = last;
      if (const auto d = strong_direction(t_[i])) last = {i, *d};
    }
    std::map<std::size_t, C> set_brackets;
    const C opposite = embedding_ == C::L ? C::R : C::L;
    for (const auto& [open, close] : pairs) {
      bool found_embedding = false;
      bool found_opposite = false;
      // One type of the embedding direction inside settles the pair, so the scan stops there; an
      // opposite one only matters if none is found.
      for (std::size_t i = open + 1; i < close && !found_embedding; ++i) {
        const auto d = strong_direction(t_[i]);
        found_embedding = d == embedding_;
        found_opposite = found_opposite || d == opposite;
      }
      if (found_embedding) {
        set_pair(open, close, embedding_, set_brackets);
      } else if (found_opposite) {
        const auto [strong_at, strong] = strong_before[open];
        C context = strong;
        // The entry before this bound is the nearest bracket already set ahead of `open`. It
        // replaces the stored context only if it lies closer than the last strong type.
        const auto later = set_brackets.lower_bound(open);
        if (later != set_brackets.begin()) {
          const auto previous = std::prev(later);
          if (strong_at == kNoMatch || previous->first > strong_at) context = previous->second;
        }
        // With embedding L, a pair around R text becomes R when R comes before it, but L when L
        // does. Pairs with no strong type inside are left to the neutral rule.
        set_pair(open, close, context == opposite ? opposite : embedding_, set_brackets);
      }
    }
  }

  // Both brackets take the direction, and so do the marks that follow each of them.
  void set_pair(std::size_t open, std::size_t close, C direction, std::map<std::size_t, C>& set) {
    for (const std::size_t at : {open, close}) {
      t_[at] = direction;
      set[at] = direction;
      for (std::size_t i = at + 1; i < t_.size() && original(i) == C::NSM; ++i) t_[i] = direction;
    }
  }

  void resolve_neutrals() {
    const std::size_t n = t_.size();
    for (std::size_t i = 0; i < n;) {
      if (!is_neutral_or_isolate(t_[i])) { ++i; continue; }
      std::size_t end = i;
      while (end < n && is_neutral_or_isolate(t_[end])) ++end;
      const C before = i == 0 ? s_.sos : strong_direction(t_[i - 1]).value_or(embedding_);
      const C after = end == n ? s_.eos : strong_direction(t_[end]).value_or(embedding_);
      // Neutrals between equal directions join them, and others take the embedding direction.
      // Numbers count as R here, so a space between R and EN becomes R, while one between R and L
      // follows the embedding.
      set_types(i, end, before == after ? before : embedding_);
      i = end;
    }
  }

  void resolve_implicit_levels() {
    for (std::size_t i = 0; i < t_.size(); ++i) {
      std::uint8_t& level = p_.levels[s_.positions[i]];
      // From level 0, R goes to 1 and numbers to 2; from level 1, L and numbers go to 2 and R
      // stays. As explicit levels end at 125, the result is at most 126.
      if (level % 2 == 0) {
        if (t_[i] == C::R) level += 1;
        else if (t_[i] == C::AN || t_[i] == C::EN) level += 2;
      } else if (t_[i] == C::L || t_[i] == C::EN || t_[i] == C::AN) {
        level += 1;
      }
    }
  }

  ParagraphState& p_;
  const IsolatingRunSequence& s_;
  const C embedding_;
  std::vector<C> t_;
};

}  // namespace

void resolve_sequence(ParagraphState& paragraph, const IsolatingRunSequence& sequence) {
  SequenceResolver(paragraph, sequence).run();
}

std::vector<std::uint8_t> resolve_paragraph_levels(std::span<const char32_t> chars,
                                                   std::span<const BidiClass> classes,
                                                   std::uint8_t base_level) {
  ParagraphState paragraph{chars, classes, base_level, {}, {}, {}};
  resolve_explicit_levels(paragraph);
  // The sequences are all built before the first is resolved. Resolving raises levels in place,
  // and the boundary directions must come from the explicit levels.
  for (const IsolatingRunSequence& sequence : isolating_run_sequences(paragraph)) {
    resolve_sequence(paragraph, sequence);
  }
  for (std::size_t i = 0; i < classes.size(); ++i) {
    if (is_removed_by_explicit_rules(classes[i])) {
      // Going forward lets several removed characters in a row copy the same final level.
      paragraph.levels[i] = i == 0 ? base_level : paragraph.levels[i - 1];
    }
  }
  return std::move(paragraph.levels);
}

}  // namespace qo::text::bidi
