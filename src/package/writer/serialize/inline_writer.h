#pragma once
// Inline content written back: runs, hyperlinks, bookmark marks, simple fields, complex fields
// (flattened into begin, instruction, separate, result and end runs), inline content controls,
// equations and kept raw inline XML.
#include <cstddef>
#include <string>
#include <unordered_set>

#include "model/bookmark.h"
#include "model/hyperlink.h"
#include "model/inline_node.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

WriteResult write_inline_node(const model::InlineNode& node, SerializerContext& context);
// The same appended to `out`.
std::expected<void, SaveError> append_inline_node(std::string& out, const model::InlineNode& node,
                                                  SerializerContext& context);
WriteResult write_hyperlink(const model::Hyperlink& hyperlink, SerializerContext& context);
std::string write_bookmark_start(const model::BookmarkStart& start);
std::string write_bookmark_end(double id);

// How many later blocks of its story a complex field runs on over: the blocks of its code and
// of its result that follow the paragraph where it begins.
std::size_t spanned_block_count(const model::ComplexField& field);
// The run properties every mark of the field is written with.
std::string field_mark_properties(const model::ComplexField& field);
// The runs of the end marks owed to the paragraph being written, taken from the context; they
// carry the paragraph's rendered page break, as the first run would.
std::string write_owed_field_ends(SerializerContext& context);

// Adds the id of every comment reference the node writes.
void collect_comment_reference_ids(const model::InlineNode& node, std::unordered_set<double>& ids);

}  // namespace qo::writer
