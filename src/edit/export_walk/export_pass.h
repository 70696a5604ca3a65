#pragma once
// One pass of the structured export over a prepared editing document: the walker, the body's
// section table, the chosen stories charged and walked in turn, and the finished content. Mode 1
// reserves room for the final truncation notice before anything else is charged.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/json/value.h"
#include "edit/core/editing_doc.h"
#include "edit/crdt/any.h"
#include "edit/export_walk/export_walker.h"
#include "edit/export_walk/walk_session.h"

namespace qo::structured {

// Where a comment story's body comes from.
struct CommentBodyText {
  std::string text;
};
struct CommentBodyValues {
  std::vector<crdt::Any> values;
};
struct CommentBodyBlocks {
  std::vector<json::Value> blocks;
};
struct NoCommentBody {};
using CommentBody = std::variant<CommentBodyText, CommentBodyValues, CommentBodyBlocks, NoCommentBody>;

// A story as selection hands it to the pass; comment stories carry their body.
struct StoryItem {
  ExportStory story;
  std::optional<CommentBody> comment_body;
};

// The stories of the pass in export order.
std::vector<StoryItem> collect_export_stories(ExportWalker& walker, SessionContext& session);

enum class PassMode : std::uint8_t { Plain, ReserveNotice };

// `options` must be normalized (every field filled).
DocxStructuredContent build_structured_content(edit::EditingDoc& document, const ExportOptions& options,
                                               PassMode mode);
// The content of the export: the plain pass's when it is not truncated, else the reserving
// pass's, which the plain pass stands for unless a read decision parted the two.
DocxStructuredContent build_export_content(edit::EditingDoc& document, const ExportOptions& options);

}  // namespace qo::structured
