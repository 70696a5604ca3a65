#pragma once
// Comment stories: the comments of the editing document and of the opened package in export
// order, each with its metadata taken from whichever side last wrote it, its body, and its ranges
// placed in the paragraphs of the view's projection.
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "edit/core/story_anchor.h"
#include "edit/crdt/any.h"
#include "edit/crdt/doc.h"
#include "edit/export_walk/export_pass.h"
#include "edit/export_walk/story_projection.h"
#include "edit/seed/seeding_helpers.h"

namespace qo::source {
struct SourceRecord;
}

namespace qo::structured {

// A comment range at the story positions its sticky ends stand for now.
struct ResolvedRange {
  std::string story;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  friend bool operator==(const ResolvedRange&, const ResolvedRange&) = default;
};

// None when either end no longer resolves, or resolves outside the anchor's story.
std::optional<ResolvedRange> resolve_story_anchor(const crdt::Txn& txn, const edit::DecodedAnchor& anchor);

// The paragraph holding story position `position` (the first whose mark is at or after it, else
// the last) and the offset in its projected text; none without paragraphs.
std::optional<TextPosition> position_in_projection(std::span<const ParagraphProjection> paragraphs,
                                                   std::uint32_t position);

using CommentValues = std::unordered_map<std::string, crdt::Any>;

// Which side a comment field is read from; `value` is the editing comment's value of the field
// when that side is used (null when it has none).
struct CommentFieldSource {
  bool editing = false;
  const crdt::Any* value = nullptr;
};

// The editing side when there is no package comment or when the field (or the whole comment) was
// written after the document was loaded; the package side otherwise.
CommentFieldSource comment_field(const CommentValues* editing, const seed::SourceComment* source,
                                 const source::SourceRecord* record, std::string_view comment_id,
                                 std::string_view name);

// Every comment as a story item in export order. Ids go into the walker's comment_story_ids; ranges
// are placed only when comments are requested.
std::vector<StoryItem> collect_comment_stories(ExportWalker& walker, SessionContext& session,
                                               const std::set<StoryCategory>& requested);

}  // namespace qo::structured
