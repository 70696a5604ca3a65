#include "layout/display_list/builder/comment_pass.h"

#include <array>
#include <string_view>

namespace qo::display_builder {

namespace {

constexpr std::array<std::string_view, 8> kAuthorPalette = {
    "#c67c00", "#1565c0", "#6a1b9a", "#00838f", "#ad1457", "#2e7d32", "#5d4037", "#455a64",
};

}  // namespace

std::string commentAuthorColor(const build_input::CommentAuthorIn& author) {
  if (author.color) return *author.color;
  return std::string(kAuthorPalette[author.palette_index.value_or(0) % kAuthorPalette.size()]);
}

void retainCommentHighlights(std::vector<display::Primitive>& primitives, const CommentFilterContext& context,
                             CommentHighlightFilter filter) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < primitives.size(); ++i) {
    if (!filter(context, primitives[i])) continue;
    if (kept != i) primitives[kept] = std::move(primitives[i]);
    ++kept;
  }
  primitives.erase(primitives.begin() + static_cast<std::ptrdiff_t>(kept), primitives.end());
}

void runCommentPass(std::vector<display::DisplayPage>& pages, const CommentFilterContext& context,
                    CommentHighlightFilter filter) {
  for (display::DisplayPage& page : pages) {
    retainCommentHighlights(page.primitives, context, filter);
    if (page.header) retainCommentHighlights(page.header->primitives, context, filter);
    if (page.footer) retainCommentHighlights(page.footer->primitives, context, filter);
    for (display::NoteRegion& note : page.note_areas) {
      retainCommentHighlights(note.separator_primitives, context, filter);
      retainCommentHighlights(note.primitives, context, filter);
    }
  }
}

}  // namespace qo::display_builder
