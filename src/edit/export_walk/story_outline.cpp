/*
 * Reads a story's spans once to collect what its walk needs to know in advance. A mark ends its
 * paragraph, so fields and leading blocks are held until the mark arrives, and those after the
 * last mark are left out.
 */
#include "edit/export_walk/story_outline.h"

#include <variant>

#include "edit/core/editing_doc.h"
#include "edit/export_walk/story_projection.h"

namespace qo::structured {

namespace {

std::string_view paragraph_id(const crdt::Txn& txn, const crdt::MapRef& mark) {
  const crdt::Any* value = mark.find_plain(txn, "paraId");
  return value != nullptr && value->if_text() != nullptr ? value->if_text()->view() : std::string_view();
}

}  // namespace

StoryOutline outline_story(const crdt::Txn& txn, const edit::StoryIndex& index) {
  StoryOutline outline;
  std::vector<crdt::MapRef> paragraph_fields;  // those of the paragraph whose mark is not reached yet
  std::uint32_t content_start = 0;
  std::size_t leading_blocks = 0;  // the tables and controls opening that paragraph
  for (const auto& span : index.spans) {
    if (const auto [inserted, deleted] = tracked_marks(span.attributes); inserted || deleted) {
      outline.revision_free = false;
    }
    if (const auto* mark = std::get_if<edit::span_content::Pilcrow>(&span.content)) {
      const std::size_t paragraph = outline.para_ids.size();
      for (auto& field : paragraph_fields) outline.fields.emplace_back(paragraph, std::move(field));
      paragraph_fields.clear();
      outline.para_ids.push_back(paragraph_id(txn, mark->map));
      if (mark->map.find_plain(txn, "pPrChange") != nullptr) outline.revision_free = false;
      // A paragraph opened by two tables adds 3, one for each table and one for itself.
      outline.expected_blocks += leading_blocks + 1;
      leading_blocks = 0;
      content_start = span.start + span.len;
    } else if (const auto* embed = std::get_if<edit::span_content::Embed>(&span.content)) {
      const std::string kind = embed->map ? edit::map_string(txn, *embed->map, "_kind").value_or("") : "";
      // Only an unbroken run of block embeds from the paragraph's start counts. After a mark at 0
      // with length 1, a table at 1 matches and moves the start to 2; text at 2 leaves it there,
      // so a table after that text no longer matches.
      if (span.start == content_start && is_block_embed_kind(kind)) {
        content_start = span.start + span.len;
        ++leading_blocks;
      } else if (kind == "field" && embed->map) {
        paragraph_fields.push_back(*embed->map);
      }
    }
  }
  return outline;
}

}  // namespace qo::structured
