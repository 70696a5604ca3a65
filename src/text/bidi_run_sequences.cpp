// Level runs of the characters left after the explicit rules, chained across matching isolate
// initiators and PDIs into isolating run sequences.
#include <algorithm>

#include "text/bidi_paragraph.h"

namespace qo::text::bidi {
namespace {

// Both ends are inclusive, so a run holds at least one position.
struct LevelRunSpan {
  std::size_t first = 0;  // index into the kept positions
  std::size_t last = 0;
};

BidiClass direction_of_level(std::uint8_t level) { return level % 2 ? BidiClass::R : BidiClass::L; }

// Steps over removed characters, whose levels are provisional at this stage.
std::uint8_t level_before(const ParagraphState& p, std::size_t position) {
  while (position > 0) {
    --position;
    if (!is_removed_by_explicit_rules(p.classes[position])) return p.levels[position];
  }
  return p.base_level;
}

std::uint8_t level_after(const ParagraphState& p, std::size_t position) {
  for (++position; position < p.classes.size(); ++position) {
    if (!is_removed_by_explicit_rules(p.classes[position])) return p.levels[position];
  }
  return p.base_level;
}

// Needs a nonempty sequence and the levels as the explicit rules left them.
void set_boundaries(const ParagraphState& p, IsolatingRunSequence& sequence) {
  const std::size_t first = sequence.positions.front();
  const std::size_t last = sequence.positions.back();
  sequence.level = p.levels[first];
  // The higher of the two adjoining levels decides: a level 0 sequence that follows level 1 text
  // starts with R.
  sequence.sos = direction_of_level(std::max(sequence.level, level_before(p, first)));
  // A sequence ending in an isolate initiator ends where its isolate's content would start.
  const std::uint8_t after =
      is_isolate_initiator(p.types[last]) ? p.base_level : level_after(p, last);
  sequence.eos = direction_of_level(std::max(sequence.level, after));
}

}  // namespace

std::vector<IsolatingRunSequence> isolating_run_sequences(const ParagraphState& p) {
  std::vector<std::size_t> kept;
  kept.reserve(p.classes.size());
  for (std::size_t i = 0; i < p.classes.size(); ++i) {
    if (!is_removed_by_explicit_rules(p.classes[i])) kept.push_back(i);
  }
  std::vector<LevelRunSpan> runs;
  // Indexed by paragraph position, this finds the run that begins at a given PDI without a search.
  std::vector<std::size_t> run_starting_at(p.classes.size(), kNoMatch);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if (k == 0 || p.levels[kept[k]] != p.levels[kept[k - 1]]) {
      run_starting_at[kept[k]] = runs.size();
      runs.push_back({k, k});
    } else {
      runs.back().last = k;
    }
  }
  std::vector<bool> chained(runs.size(), false);
  std::vector<IsolatingRunSequence> sequences;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    // A run already joined to an earlier one is not a start. As a PDI comes after its initiator,
    // chains lead only forward and positions stay in text order.
    if (chained[r]) continue;
    IsolatingRunSequence sequence;
    for (std::size_t run = r;;) {
      chained[run] = true;
      for (std::size_t k = runs[run].first; k <= runs[run].last; ++k) {
        sequence.positions.push_back(kept[k]);
      }
      const std::size_t last = kept[runs[run].last];
      // With base level 0, the text a RLI b PDI c has levels 0 0 1 0 0 and three runs. The first
      // ends in the RLI and goes on at the PDI, giving the sequences {a, RLI, PDI, c} and {b}.
      if (!is_isolate_initiator(p.classes[last]) || p.matching_pdi[last] == kNoMatch) break;
      const std::size_t next = run_starting_at[p.matching_pdi[last]];
      if (next == kNoMatch || chained[next]) break;
      run = next;
    }
    set_boundaries(p, sequence);
    sequences.push_back(std::move(sequence));
  }
  return sequences;
}

}  // namespace qo::text::bidi
