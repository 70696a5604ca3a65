#pragma once
// The content controls a read session of a document would list, by story kind, counted without
// building the session: in the model, where seeding makes them controls of the session, and
// checked against the package's XML, every control of which must be one of those counted.
#include <array>
#include <cstdint>
#include <optional>

#include "edit/source/story_keys.h"
#include "edit/source/story_parts.h"
#include "model/parsed_docx.h"

namespace qo::source {

// Indexed by StoryKind: body, headers, footers, footnotes, endnotes, comments.
using ControlCensus = std::array<std::uint64_t, 6>;

// What a walk of the session would refuse: content nested deeper than `depth` levels, or more
// than `chunks` chunks and items visited.
struct WalkBounds {
  std::uint32_t depth = 0;
  std::uint64_t chunks = 0;
};

// Counts the block controls of every seeded story (body, headers, footers, notes) and the inline
// controls of their paragraphs, nested ones included, as the session's listable controls: a
// header or footer reading the part of an earlier one is not listable. None whenever the count
// could differ from the session's or the session's walk could refuse first: a part whose XML
// holds more (or fewer) "sdt" elements than the stories reading it hold controls (controls in
// text boxes, tracked changes, fields, hyperlinks, raw blocks, around rows and cells), a control
// in a table or the comments part, two stories reading one part that holds controls, a story
// without a part, nesting past half of `bounds.depth`, or a part whose markup could give more
// chunks than `bounds.chunks`.
std::optional<ControlCensus> census_listed_controls(const model::ParsedDocx& document, const StoryParts& parts,
                                                    WalkBounds bounds);

}  // namespace qo::source
