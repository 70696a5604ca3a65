#pragma once
// Inline content written back: runs, hyperlinks, bookmark marks, simple fields, complex fields
// (flattened into begin, instruction, separate, result and end runs), inline content controls,
// equations and kept raw inline XML.
#include <string>
#include <unordered_set>

#include "model/bookmark.h"
#include "model/hyperlink.h"
#include "model/inline_node.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

WriteResult write_inline_node(const model::InlineNode& node, SerializerContext& context);
WriteResult write_hyperlink(const model::Hyperlink& hyperlink, SerializerContext& context);
std::string write_bookmark_start(const model::BookmarkStart& start);
std::string write_bookmark_end(double id);

// Whether the node holds a comment reference to `comment_id` where it is written.
bool contains_comment_reference(const model::InlineNode& node, double comment_id);
// Adds the id of every comment reference the node writes.
void collect_comment_reference_ids(const model::InlineNode& node, std::unordered_set<double>& ids);

}  // namespace qo::writer
