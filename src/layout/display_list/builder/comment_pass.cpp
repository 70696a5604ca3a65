/*
 * Links painted primitives to the comments and tracked changes behind them. A context built once
 * per pass indexes authors and threads by their position in the input lists. The pass hands every
 * primitive list of a page to the retaining loop, which runs the filter on each primitive, charges
 * the attached record to the budget and closes the gaps left by dropped primitives. The filter
 * reduces a primitive's comment ids to one state, one thread and one author before it writes
 * anything. All lists share the same context and budget.
 */
#include "layout/display_list/builder/comment_pass.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "common/ascii.h"
#include "common/json/number_text.h"
#include "layout/display_list/builder/characters.h"
#include "layout/display_list/color_text.h"

namespace qo::display_builder {

namespace {

// The order matters: an author's palette index selects an entry by position.
constexpr std::array<std::string_view, 8> kAuthorPalette = {
    "#c67c00", "#1565c0", "#6a1b9a", "#00838f", "#ad1457", "#2e7d32", "#5d4037", "#455a64",
};

constexpr std::size_t kCommentTextCharacters = 512;
constexpr std::size_t kCommentReplies = 16;

// Absent text stays absent, so it remains distinct from text that is present but empty.
std::optional<std::string> comment_text_cut(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return std::string(firstCharacters(*text, kCommentTextCharacters));
}

// Six hexadecimal digits, with or without "#", at 15 % opacity; any other colour unchanged.
std::string translucent_comment_colour(const std::string& colour) {
  // "#1565c0" gives the pairs 15, 65 and c0, that is 21, 101 and 192, and so "rgba(21, 101, 192,
  // 0.15)".
  const std::string_view digits = colour.starts_with('#') ? std::string_view(colour).substr(1) : colour;
  if (digits.size() != 6) return colour;
  int channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hex_digit_value(digits[2 * i]), low = hex_digit_value(digits[2 * i + 1]);
    // A negative digit value marks a character that is not hexadecimal.
    if (high < 0 || low < 0) return colour;
    channels[i] = high * 16 + low;
  }
  return "rgba(" + std::to_string(channels[0]) + ", " + std::to_string(channels[1]) + ", " +
         std::to_string(channels[2]) + ", 0.15)";
}

template <class Key>
void index_first(std::unordered_map<Key, std::size_t>& index, Key key, std::size_t position) {
  // try_emplace leaves an existing entry alone, so a duplicate key keeps its lowest list position.
  index.try_emplace(key, position);
}

// The first author entry (in list order) whose id is one of the ids; else the only entry.
const build_input::CommentAuthorIn* comment_author_entry(const CommentFilterContext& context,
                                                         const std::vector<std::string>& ids) {
  // The ids may come in any order, so the lowest position is tracked: ids found at positions 4 and
  // 1 select entry 1.
  std::optional<std::size_t> first;
  for (const std::string& id : ids)
    if (auto it = context.author_by_id.find(id); it != context.author_by_id.end())
      first = first ? std::min(*first, it->second) : it->second;
  if (first) return &context.authors[*first];
  // A sole author is taken even when its id matches none of the ids; with several authors an
  // unmatched primitive gets none.
  return context.authors.size() == 1 ? &context.authors[0] : nullptr;
}

// What all the ids on one primitive amount to together: resolved only when every id is, and the
// thread whose text is shown, null when no id has one.
struct CommentIdState {
  bool resolved = false;
  const build_input::CommentThreadIn* thread = nullptr;
};

CommentIdState comment_id_state(const CommentFilterContext& context, const std::vector<std::string>& ids) {
  CommentIdState state;
  // An empty list must not count as resolved, or its highlight would be dropped without any
  // resolved comment.
  bool all_resolved = !ids.empty();
  for (const std::string& text : ids) {
    const std::optional<std::int64_t> id = json::parse_i64_decimal(text);
    if (!id) {
      // An id that is not a decimal integer cannot be in the resolved set, so it keeps the
      // highlight active.
      all_resolved = false;
      continue;
    }
    if (!context.resolved_ids.contains(*id)) all_resolved = false;
    // The first id with a thread supplies it, whether or not that id is resolved. With ids 3 and 7
    // and only 3 resolved, the state is active while the details can still come from thread 3.
    if (!state.thread)
      if (auto it = context.thread_by_id.find(*id); it != context.thread_by_id.end())
        state.thread = &context.threads[it->second];
  }
  state.resolved = all_resolved;
  return state;
}

display::CommentMetadata comment_record(const CommentIdState& state, const build_input::CommentAuthorIn* author) {
  display::CommentMetadata comment;
  comment.status = state.resolved ? "resolved" : "active";
  const build_input::CommentThreadIn* thread = state.thread;
  if (author) {
    comment.palette_index = author->palette_index;
    comment.color = commentAuthorColor(*author);
    comment.author_id = author->id;
  }
  // The thread's author id is only a fallback for a missing author entry or an entry without an
  // id.
  if (!comment.author_id && thread) comment.author_id = comment_text_cut(thread->author_id);
  if (!thread) return comment;
  comment.author_name = comment_text_cut(thread->author_name);
  comment.date = comment_text_cut(thread->date);
  comment.text = comment_text_cut(thread->text);
  // The count covers every reply while the list is capped: 20 replies give a count of 20 and 16
  // records.
  comment.reply_count = thread->replies.size();
  const std::size_t shown = std::min(thread->replies.size(), kCommentReplies);
  comment.replies.reserve(shown);
  for (std::size_t i = 0; i < shown; ++i) {
    const build_input::CommentReplyIn& reply = thread->replies[i];
    comment.replies.push_back(display::CommentReplyMetadata{
        comment_text_cut(reply.author_name), comment_text_cut(reply.date), comment_text_cut(reply.text)});
  }
  return comment;
}

// The entry whose name, or else id, is the revision's author: the first of either in list order.
const build_input::CommentAuthorIn* revision_author_entry(const CommentFilterContext& context,
                                                          std::string_view author) {
  // Name and id are looked up separately and the lower position wins, so an earlier entry matching
  // by id beats a later one matching by name.
  std::optional<std::size_t> first;
  if (auto it = context.author_by_name.find(author); it != context.author_by_name.end()) first = it->second;
  if (auto it = context.author_by_id.find(author); it != context.author_by_id.end())
    first = first ? std::min(*first, it->second) : it->second;
  return first ? &context.authors[*first] : nullptr;
}

std::uint64_t optional_text_bytes(const std::optional<std::string>& text) { return text ? text->size() : 0; }

// The bytes of the comment record a primitive carries, each reply and the record counted with
// a fixed share for their keys.
std::uint64_t comment_record_bytes(const display::Primitive& primitive) {
  const auto& metadata = std::visit([](const auto& p) -> const display::PrimitiveMetadata& { return p.metadata.get(); },
                                    primitive);
  if (!metadata.comment) return 0;
  const display::CommentMetadata& c = *metadata.comment;
  // A record holding nothing but the status "active" costs 128 + 6 = 134 bytes.
  std::uint64_t bytes = 128 + optional_text_bytes(c.status) + optional_text_bytes(c.author_id) +
                        optional_text_bytes(c.color) + optional_text_bytes(c.author_name) +
                        optional_text_bytes(c.date) + optional_text_bytes(c.text);
  for (const display::CommentReplyMetadata& reply : c.replies)
    bytes += 64 + optional_text_bytes(reply.author_name) + optional_text_bytes(reply.date) +
             optional_text_bytes(reply.text);
  return bytes;
}

}  // namespace

// The text keys are views into the authors' own strings and the entries are positions, so neither
// list may change while the context is in use.
CommentFilterContext commentFilterContext(std::span<const std::int64_t> resolved_ids,
                                          std::span<const build_input::CommentAuthorIn> authors,
                                          std::span<const build_input::CommentThreadIn> threads) {
  CommentFilterContext context;
  context.resolved_ids.insert(resolved_ids.begin(), resolved_ids.end());
  context.authors = authors;
  context.threads = threads;
  for (std::size_t i = 0; i < authors.size(); ++i) {
    if (authors[i].id) index_first(context.author_by_id, std::string_view(*authors[i].id), i);
    if (authors[i].name) index_first(context.author_by_name, std::string_view(*authors[i].name), i);
  }
  for (std::size_t i = 0; i < threads.size(); ++i)
    if (threads[i].id) index_first(context.thread_by_id, *threads[i].id, i);
  return context;
}

bool commentHighlightFilter(const CommentFilterContext& context, display::Primitive& primitive) {
  if (std::holds_alternative<display::LinePrimitive>(primitive)) return true;
  // Taken before the visit because the generic lambda below sees each primitive type, while only
  // decorations have a kind and a colour to change.
  auto* decoration = std::get_if<display::DecorationPrimitive>(&primitive);
  return std::visit(
      [&](auto& p) {
        // The ids are a reference into the metadata, so everything derived from them is finished
        // before edit() is called on it.
        if (const auto& ids = p.metadata->comment_ids) {
          const CommentIdState state = comment_id_state(context, *ids);
          const build_input::CommentAuthorIn* author = comment_author_entry(context, *ids);
          display::CommentMetadata comment = comment_record(state, author);
          if (decoration && decoration->deco == display::DecorationKind::CommentRange) {
            // Only the highlight goes; other primitives of a resolved comment stay and carry the
            // status "resolved".
            if (state.resolved) return false;
            // An author colour the display list cannot read keeps the default mark colour.
            if (auto color = comment.color ? display::document_color(*comment.color) : std::nullopt)
              decoration->color = translucent_comment_colour(*color);
          }
          // Moved last, since the recolouring above still reads the record's colour.
          p.metadata.edit().comment = std::move(comment);
        }
        // Independent of comment ids. A revision whose author has no entry, or whose entry's
        // colour cannot be read, keeps the colour it was painted with.
        if (decoration && (decoration->deco == display::DecorationKind::Underline ||
                           decoration->deco == display::DecorationKind::Strike)) {
          const auto& revision = p.metadata->revision;
          if (revision && !revision->author.empty())
            if (const auto* author = revision_author_entry(context, revision->author))
              if (auto color = display::document_color(commentAuthorColor(*author))) decoration->color = *std::move(color);
        }
        return true;
      },
      primitive);
}

std::string commentAuthorColor(const build_input::CommentAuthorIn& author) {
  if (author.color) return *author.color;
  // Index 10 wraps to 10 % 8 = 2, the third entry, "#6a1b9a".
  return std::string(kAuthorPalette[author.palette_index.value_or(0) % kAuthorPalette.size()]);
}

void retainCommentHighlights(std::vector<display::Primitive>& primitives, const CommentFilterContext& context,
                             CommentHighlightFilter filter, BuildBudget& budget) {
  if (budget.spent()) return;
  // The slots below `kept` hold the primitives retained so far, in their old order. If the second
  // of three is dropped, the third moves to slot 1 and the erase starts at 2.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < primitives.size(); ++i) {
    if (!filter(context, primitives[i])) continue;
    if (!budget.take_bytes(comment_record_bytes(primitives[i]))) return;
    // The check avoids moving a primitive onto itself while nothing has been dropped yet.
    if (kept != i) primitives[kept] = std::move(primitives[i]);
    ++kept;
  }
  primitives.erase(primitives.begin() + static_cast<std::ptrdiff_t>(kept), primitives.end());
}

void runCommentPass(std::vector<display::DisplayPage>& pages, const CommentFilterContext& context,
                    CommentHighlightFilter filter, BuildBudget& budget) {
  // No early exit is needed: once the budget reports itself spent, each remaining call returns at
  // once.
  for (display::DisplayPage& page : pages) {
    retainCommentHighlights(page.primitives, context, filter, budget);
    if (page.header) retainCommentHighlights(page.header->primitives, context, filter, budget);
    if (page.footer) retainCommentHighlights(page.footer->primitives, context, filter, budget);
    for (display::NoteRegion& note : page.note_areas) {
      retainCommentHighlights(note.separator_primitives, context, filter, budget);
      retainCommentHighlights(note.primitives, context, filter, budget);
    }
  }
}

}  // namespace qo::display_builder
