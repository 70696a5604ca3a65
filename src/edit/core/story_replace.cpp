/*
 * Checks text meant for insertion and replaces a story range with new text in a single write
 * transaction. The replacement first reads the spans around the range, derives from them the
 * revision id and the formatting to carry over, then deletes or marks the old range, and inserts
 * the new text last. Everything taken from the spans describes the story before the deletion, so
 * these steps cannot be reordered freely.
 */
#include "edit/core/story_replace.h"

#include "common/utf8.h"
#include "edit/core/editing_doc.h"
#include "edit/core/paragraph_identities.h"
#include "edit/core/story_index.h"
#include "edit/core/text_edit_ops.h"

namespace qo::edit {
namespace {

bool is_break(char32_t c) { return c == 0x0A || c == 0x0B || c == 0x0D || c == 0x2028 || c == 0x2029; }

bool is_unwritable(char32_t c) {
  return (c < 0x20 && c != 0x09) || c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF);
}

// The characters of `text`. A surrogate written as three bytes (as Python hands over a lone
// one) reads as that surrogate; other ill-formed bytes read as U+FFFD.
template <class Visit>
void for_each_character(std::string_view text, Visit visit) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    const std::int32_t c = next_code_point_passing_surrogates(text, offset);
    visit(c >= 0 ? static_cast<char32_t>(c) : U'\uFFFD');
  }
}

// Attributes of the first text span overlapping [start, end) (holding start strictly inside for
// an empty range), else those at the insertion point.
CarriedAttributes carried_attributes(const std::vector<StorySpan>& spans, std::uint32_t start,
                                     std::uint32_t end) {
  // The comparisons are strict at both edges. With text spans [0, 5) and [5, 9), replacing [5, 7)
  // takes the second span's attributes, while an empty range at 5 lies inside neither and falls
  // through to the insertion point rules.
  for (const auto& span : spans) {
    if (!std::holds_alternative<span_content::Text>(span.content)) continue;
    const std::uint64_t span_end = std::uint64_t{span.start} + span.len;
    const bool overlaps = start < end ? span_end > start && span.start < end
                                      : span.start < start && start < span_end;
    if (overlaps) return text_span_attributes(span);
  }
  return insertion_point_attributes(spans, start);
}

}  // namespace

std::optional<EditOpError> refuse_inserted_text(std::string_view text) {
  std::optional<char32_t> line_break;
  std::optional<char32_t> unwritable;
  for_each_character(text, [&](char32_t c) {
    if (!line_break && is_break(c)) line_break = c;
    if (!unwritable && is_unwritable(c)) unwritable = c;
  });
  // Line feed, vertical tab and carriage return satisfy both tests, so the break has to be
  // reported first. It also wins when an unwritable character comes earlier in the text.
  if (line_break) return EditOpError{op_error::BreakInInsertedText{}};
  if (unwritable) return EditOpError{op_error::UnwritableCharacter{*unwritable}};
  return std::nullopt;
}

std::expected<EditRecord, EditOpError> replace_story_range(EditingDoc& doc, std::string_view story,
                                                           std::uint32_t start, std::uint32_t end,
                                                           std::string_view text, const EditStamp& stamp) {
  auto txn = doc.doc().write(origin_bytes(stamp.origin));
  auto found = story_text(txn, story);
  if (!found) return std::unexpected(to_edit_op_error(std::move(found.error())));
  const crdt::TextRef story_content = *found;
  const std::uint32_t length = story_content.len(txn);
  if (end < start || end > length) {
    return std::unexpected(EditOpError{op_error::IndexOutsideStory{end, length}});
  }
  // The story must stay addressable in 32 bits once the text is in.
  if (utf16_length(text) + length > UINT32_MAX) {
    return std::unexpected(EditOpError{op_error::IndexOutsideStory{UINT32_MAX, length}});
  }
  // Runs before the spans are read, so that they reflect what it writes. A pure deletion skips it.
  if (!text.empty()) publish_synthetic_paragraphs(doc, txn, story, length, start);
  // The window is one unit wider on each side, as the revision id and carried attributes may come
  // from a neighbour of the range. Replacing [4, 6) reads the spans overlapping [3, 7). The guard
  // keeps `end + 1` from wrapping to 0.
  const std::uint32_t window_end = end == UINT32_MAX ? UINT32_MAX : end + 1;
  const auto spans = spans_in_range(txn, story_content, start == 0 ? 0 : start - 1, window_end);

  std::optional<std::string> revision_id;
  if (stamp.tracked) revision_id = revision_id_for_edit(spans, start, end, stamp, doc);
  const CarriedAttributes carried = carried_attributes(spans, start, end);
  std::optional<crdt::Any> mark;
  if (revision_id) mark = build_revision_mark(*revision_id, stamp);
  if (end > start) {
    // A tracked deletion can leave the old text in place; the new text goes in at `start`, ahead
    // of what remains.
    if (mark) {
      mark_range_deleted(txn, story_content, stamp.author, *mark, start, end, spans);
    } else {
      delete_text_range(txn, story_content, start, end, spans);
    }
  }
  if (!text.empty()) story_content.insert(txn, start, text, build_insert_attributes(carried, mark));

  // The returned range covers only the new text and collapses to `start` when there is none. The
  // length check above keeps the sum within 32 bits.
  const std::uint32_t inserted = utf16_len(text);
  auto positions = resolve_edit_range(story, story_content, txn, start, start + inserted);
  if (!positions) return std::unexpected(std::move(positions.error()));
  EditRecord record;
  if (revision_id) record.revision_ids.push_back(*revision_id);
  record.start = std::move(positions->first);
  record.end = std::move(positions->second);
  return record;
}

}  // namespace qo::edit
