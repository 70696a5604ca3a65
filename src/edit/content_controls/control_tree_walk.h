#pragma once
// The walk of one story of a read session and of everything nested in it (table cells, block
// controls' content, inline controls), appending every content control it meets to the context
// in story order and returning the story's plain text and content flags.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/content_controls/control_walk_context.h"

namespace qo::controls {

// The walk of story `story` at nesting `depth` (0 for a top-level story). A story already
// walked in this collection, or missing from the session, gives an empty result. Controls
// appended before a refusal stay in the context.
std::expected<StoryWalk, ControlRefusal> walk_control_tree(ControlWalkContext& context, const std::string& story,
                                                           std::uint8_t category, bool listable,
                                                           const ControlAncestors& ancestors, std::uint32_t depth);

// Snapshots the package's raw controls of the raw block `raw_index` of `story`; none when the
// block holds none.
void collect_raw_group(ControlWalkContext& context, const std::string& story, std::uint64_t raw_index,
                       std::uint8_t category, bool listable, const ControlAncestors& ancestors);

// The content-story keys of a table's cells, rows first, then cells; anything malformed skipped.
std::vector<std::string> table_cell_stories(const structured::PlainValues& table);

// The table's own key: a cell story key cut before its last ":r"; none without ":r".
std::optional<std::string> table_key_of_cell(std::string_view cell_story);

}  // namespace qo::controls
