#pragma once
// Every content control of a read session: those of the body, the headers and footers, the
// notes, the comment bodies (known only from the package XML) and the stories no family claims,
// with the diagnostics about controls that cannot be listed and about single controls.
#include <cstdint>
#include <expected>
#include <optional>
#include <utility>
#include <vector>

#include "edit/content_controls/control_walk_context.h"

namespace qo::controls {

struct StoryControlCollection {
  std::vector<CollectedControl> controls;  // in collection order, unlisted ones included
  // Diagnostics about controls that could not be listed, with the category they concern.
  std::vector<std::pair<structured::Diagnostic, std::optional<structured::StoryCategory>>> coverage_diagnostics;
  std::vector<structured::Diagnostic> control_diagnostics;
};

// The collection of the session loaded into `document`, read inside `txn`; the first refusal of
// a walk ends it. `chunk_limit` bounds the chunks and items visited (lowered only by tests). With
// a `budget`, the controls collected once more than its maximum would be listed are counted
// only: the collection then serves the count alone.
std::expected<StoryControlCollection, ControlRefusal> collect_story_controls(
    edit::EditingDoc& document, const crdt::Txn& txn, std::uint64_t chunk_limit = kMaxControlChunks,
    const ControlBudget* budget = nullptr);

// The collection of a package none of whose stories holds a content control, as a session of
// its stories would give it: no control and no coverage note, only the notes about header and
// footer stories that read one part.
StoryControlCollection collect_without_controls(const source::StoryIndex& index);

// Ascending (category, note number, rest) order of note story keys ("fn:2" before "fn:10"; a
// rest that is no number first).
bool note_story_before(const std::string& a, const std::string& b);

}  // namespace qo::controls
