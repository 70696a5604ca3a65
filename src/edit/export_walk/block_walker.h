#pragma once
// The walk of one story's blocks: paragraph by paragraph through the story's projections, with
// the block embeds between paragraphs, the omitted source blocks put back before the block they
// preceded, and every finished block emitted (top level) or returned (nested).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edit/export_walk/block_anchors.h"
#include "edit/export_walk/export_walker.h"
#include "edit/export_walk/story_walk_context.h"
#include "edit/export_walk/walk_session.h"

namespace qo::structured {

inline constexpr std::uint64_t kMaxNestingDepth = 32;

struct BlockWalkRequest {
  std::string story;
  std::shared_ptr<const StorySession> session_source;
  std::optional<Anchor> session_anchor;
  std::optional<std::string> source_part;
  std::uint64_t depth = 0;
  bool top_level = true;
};

std::vector<PendingBlock> walk_blocks(ExportWalker& walker, SessionContext& session, const BlockWalkRequest& request,
                                      ListState& list_state);

// A block embed between paragraphs: a table, block content control, page or column break, or an
// unsupported block; at most one block, handed to emit_or_hold_block.
void walk_table_or_control_block(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                                 const edit::StorySpan& chunk, std::uint64_t depth, ListState& list_state,
                                 std::uint32_t& table_counter, HeldSlot slot);

// The content story of a container walked one level deeper; refused past 32 levels.
std::vector<Block> walk_nested_story(ExportWalker& walker, SessionContext& session, const StoryWalkContext& context,
                                     const std::string& story, std::uint64_t depth, ListState& list_state,
                                     const Anchor& anchor);

// A block embed no walker handles, anchored at the paragraph it belongs to.
Block unsupported_embed_block(ExportWalker& walker, const StoryWalkContext& context, const std::string& kind,
                              std::uint32_t position);

// The paragraph at `index` of the accepted projection as one block; `chunks` are its inline
// chunks in the story index.
struct ParagraphChunks {
  std::size_t first = 0;
  std::size_t last = 0;  // one past
};
Block walk_paragraph_block(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                           std::size_t index, const Anchor& anchor, ParagraphChunks chunks, std::uint64_t depth,
                           ListState& list_state);

// After a paragraph's block went to emission: the section break that follows a body paragraph
// ending a section.
void emit_section_break(ExportWalker& walker, StoryWalkContext& context, std::size_t index, const Anchor& anchor,
                        HeldSlot slot);

// Fills the context's omitted content, paragraph source content and consumed break positions.
void prepare_source_content(ExportWalker& walker, SessionContext& session, StoryWalkContext& context);
// Whether `story` has source content for `prepare_source_content` to place; `session_source` is
// the seeded session the story is walked in, if any.
bool holds_source_content(const ExportWalker& walker, const StorySession* session_source, const std::string& story);

}  // namespace qo::structured
