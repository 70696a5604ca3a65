#pragma once
// The comment pass over a finished build: every primitive list of every page is filtered in
// place by the comment-highlight filter, which attaches comment details, recolours highlights
// and revision marks by author and drops the highlights of resolved comments.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "layout/build_input/comment_in.h"
#include "layout/display_list/display_list.h"

namespace qo::display_builder {

// What the filter reads, shared by every call of one pass.
struct CommentFilterContext {
  std::unordered_set<std::int64_t> resolved_ids;
  std::span<const build_input::CommentAuthorIn> authors;
  std::span<const build_input::CommentThreadIn> threads;
};

// Whether `primitive` stays; it may change the primitive before answering.
using CommentHighlightFilter = bool (*)(const CommentFilterContext& context, display::Primitive& primitive);

// The author's own colour, unchanged, else the palette entry `paletteIndex` modulo 8 (0 when none).
std::string commentAuthorColor(const build_input::CommentAuthorIn& author);

// Keeps, in order, the primitives the filter answers true for; the filter sees each primitive once.
void retainCommentHighlights(std::vector<display::Primitive>& primitives, const CommentFilterContext& context,
                             CommentHighlightFilter filter);

// Filters, page by page: the body, the header, the footer, then each note region's separator and
// primitives. Page borders are not primitives and are left alone.
void runCommentPass(std::vector<display::DisplayPage>& pages, const CommentFilterContext& context,
                    CommentHighlightFilter filter);

}  // namespace qo::display_builder
