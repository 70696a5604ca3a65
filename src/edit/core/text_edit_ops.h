#pragma once
// The text work of rewriting a range of a story: which formatting the new text carries, removing
// the old range plainly or as a tracked deletion, the attributes of the inserted text, and the
// revision id and mark of a tracked edit. None of these fail: the caller has checked the range,
// and `spans` is the story's spans around it (one position either side), in story order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/core/edit_origin.h"
#include "edit/core/story_index.h"
#include "edit/crdt/doc.h"

namespace qo::edit {

class EditingDoc;

// What inserted text takes over from its neighbourhood, in key order.
using CarriedAttributes = std::vector<std::pair<std::string, crdt::Any>>;

// The span's attributes without `ins`, `del` and null values.
CarriedAttributes text_span_attributes(const StorySpan& span);

// The attributes of the text before `position`, else after it; a link carries on only inside it.
CarriedAttributes insertion_point_attributes(std::span<const StorySpan> spans, std::uint32_t position);

// Removes [start, end). The story's final pilcrow stays; a paragraph merged by the deletion
// keeps the identity and attributes of the paragraph in which the deletion began.
void delete_text_range(crdt::WriteTxn& txn, const crdt::TextRef& text, std::uint32_t start,
                       std::uint32_t end, std::span<const StorySpan> spans);

// Marks [start, end) deleted with `mark`; the author's own tracked insertions go instead.
void mark_range_deleted(crdt::WriteTxn& txn, const crdt::TextRef& text, std::string_view author,
                        const crdt::Any& mark, std::uint32_t start, std::uint32_t end,
                        std::span<const StorySpan> spans);

// The carried attributes, `ins` = the mark (null untracked) and `del` = null.
crdt::AnyMap build_insert_attributes(const CarriedAttributes& carried, std::optional<crdt::Any> mark);

// The revision of an adjacent tracked change of the same author, else a fresh local id.
std::string revision_id_for_edit(std::span<const StorySpan> spans, std::uint32_t start,
                                 std::uint32_t end, const EditStamp& stamp, EditingDoc& doc);

std::optional<std::string> find_adjacent_revision_id(std::span<const StorySpan> spans,
                                                     std::uint32_t position, std::string_view key,
                                                     std::string_view author);

// The id of a revision mark made by `author`: `id`, else `revisionId`, as text.
std::optional<std::string> mark_revision_id(const crdt::Any& value, std::string_view author);

// {id, author, date}.
crdt::Any build_revision_mark(std::string revision_id, const EditStamp& stamp);

crdt::AnyMap single_attribute_map(std::string key, crdt::Any value);

// UTF-16 code units of UTF-8 text, saturating at 4294967295.
std::uint32_t utf16_len(std::string_view text);

}  // namespace qo::edit
