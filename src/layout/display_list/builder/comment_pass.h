#pragma once
// The comment pass over a finished build: every primitive list of every page is filtered in
// place by the comment-highlight filter, which attaches comment details, recolours highlights
// and revision marks by author and drops the highlights of resolved comments.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "layout/build_input/comment_in.h"
#include "layout/display_list/builder/build_budget.h"
#include "layout/display_list/display_list.h"

namespace qo::display_builder {

// What the filter reads, shared by every call of one pass: the resolved ids as a set, and the
// first author entry of each id and name and the first thread of each id, found in one lookup.
struct CommentFilterContext {
  std::unordered_set<std::int64_t> resolved_ids;
  std::span<const build_input::CommentAuthorIn> authors;
  std::span<const build_input::CommentThreadIn> threads;
  std::unordered_map<std::string_view, std::size_t> author_by_id;
  std::unordered_map<std::string_view, std::size_t> author_by_name;
  std::unordered_map<std::int64_t, std::size_t> thread_by_id;
};

// The context of one pass over the build input's comment records, which must outlive it.
CommentFilterContext commentFilterContext(std::span<const std::int64_t> resolved_ids,
                                          std::span<const build_input::CommentAuthorIn> authors,
                                          std::span<const build_input::CommentThreadIn> threads);

// Whether `primitive` stays; it may change the primitive before answering.
using CommentHighlightFilter = bool (*)(const CommentFilterContext& context, display::Primitive& primitive);

// The author's own colour, unchanged, else the palette entry `paletteIndex` modulo 8 (0 when none).
std::string commentAuthorColor(const build_input::CommentAuthorIn& author);

// Attaches the comment record (state, author, colour, thread text and replies) to a primitive
// with comment ids, gives an active comment's highlight its author's colour at 15 % opacity, and
// a tracked-change underline or strike the colour of its author's entry. False only for the
// highlight of a resolved comment. Lines pass untouched.
bool commentHighlightFilter(const CommentFilterContext& context, display::Primitive& primitive);

// Keeps, in order, the primitives the filter answers true for; the filter sees each primitive once.
// The comment records it attaches are charged to `budget` like the rest of the build's output;
// once the budget is spent the rest of the list is left as it is and the build fails.
void retainCommentHighlights(std::vector<display::Primitive>& primitives, const CommentFilterContext& context,
                             CommentHighlightFilter filter, BuildBudget& budget);

// Filters, page by page: the body, the header, the footer, then each note region's separator and
// primitives. Page borders are not primitives and are left alone.
void runCommentPass(std::vector<display::DisplayPage>& pages, const CommentFilterContext& context,
                    CommentHighlightFilter filter, BuildBudget& budget);

}  // namespace qo::display_builder
