#pragma once
// The anchors of blocks (a caller's block anchor wins, then the session anchor, then the anchor
// proposed), the unsupported block of a revision a view cannot show, and the emission of
// omitted source blocks before the block they preceded.
#include <cstdint>
#include <string>

#include "edit/export_walk/export_walker.h"
#include "edit/export_walk/story_walk_context.h"

namespace qo::structured {

Anchor paragraph_anchor(const StoryWalkContext& context, const std::string& para_id);
Anchor provenance_anchor(const StoryWalkContext& context, std::size_t paragraph_index, std::uint64_t ordinal);
Anchor effective_anchor(const StoryWalkContext& context, Anchor anchor);

Block unsupported_revision_block(ExportWalker& walker, const Anchor& anchor, std::string element, std::string message);

// Emits, once per key, the omitted source elements recorded under `key` as unsupported blocks.
void emit_omitted_content(ExportWalker& walker, StoryWalkContext& context, const std::string& key, HeldSlot slot);

Block unsupported_block(Anchor anchor, std::string element);

}  // namespace qo::structured
