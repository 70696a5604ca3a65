#pragma once
// The inline objects of a paragraph beyond text and tabs: inline content controls with their
// content, fields with their cached results, and the nested walks of field results seeded into
// pooled editing documents.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/json/value.h"
#include "edit/crdt/any.h"
#include "edit/export_walk/inline_walker.h"

namespace qo::structured {

using ObjectPayload = std::unordered_map<std::string, crdt::Any>;

// An inline with an empty id from a copy of the template's revisions, marks, link and anchor.
Inline inline_from_template(const InlineTemplate& template_parts, InlineKind kind);

// An inline content control: its metadata and its content walked in the export's view, the
// source items inside it put back at their offsets.
ControlInline walk_inline_control(ExportWalker& walker, StoryWalkContext& context, const ObjectPayload& payload,
                                  const InlineTemplate& template_parts, const std::optional<std::string>& control_id,
                                  std::vector<SourceItem> items, std::uint64_t depth);

// A field with its type, instruction and cached result; the result is never evaluated.
FieldInline walk_field(ExportWalker& walker, StoryWalkContext& context, const ObjectPayload& payload,
                       const InlineTemplate& template_parts, std::uint64_t depth);

// The record is an object whose "content" is a non-empty array.
bool simple_field_has_content(const json::Value& record);
// Every item is an object of type "text" with a non-empty text holding no tab; true when empty.
bool is_plain_text_run(const json::Array& items);
// Reserves `bytes` of the byte budget; false when the walk stops or had stopped.
bool reserve_inline_text_bytes(ExportWalker& walker, std::uint64_t bytes);

enum class FieldResultMode : std::uint8_t { Inline, Blocks };

// The result values seeded as one paragraph of a pooled editing document and walked one level
// deeper; the paragraph block that comes out, or none.
std::optional<Block> walk_field_result_blocks(ExportWalker& walker, const StoryWalkContext& context,
                                              const std::vector<const json::Value*>& values, const Anchor& anchor,
                                              std::uint64_t depth, FieldResultMode mode);

// The inlines of a paragraph, heading or list item block, moved out; none for other kinds.
std::vector<Inline> take_paragraph_inlines(Block& block);

// Gives the inline or block, and everything nested in it, copies of `anchor`.
void reanchor_inline(Inline& made, const Anchor& anchor);
void reanchor_block(Block& block, const Anchor& anchor);

}  // namespace qo::structured
