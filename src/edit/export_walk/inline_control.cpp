/*
 * Builds the inlines of a content control from its stored chunks, weaving in the source items at
 * their offsets. walk_inline_control sorts the positioned items into a queue and goes through the
 * chunks with a running offset; ControlWalk places items before a chunk or cuts a text chunk open
 * for them. Items whose path leads further down go with the nested object at that offset. Items
 * left at the end follow the content, those without a position last.
 */
#include <algorithm>
#include <deque>
#include <utility>

#include "edit/content_controls/control_map_readings.h"
#include "edit/export_walk/block_anchors.h"
#include "edit/export_walk/inline_objects.h"
#include "edit/export_walk/walk_values.h"
#include "edit/structured/walk/walk_helpers.h"

namespace qo::structured {

namespace inline_control_walking {

bool positioned(const SourceItem& item) { return item.position_path && !item.position_path->empty(); }
// Only for items that passed `positioned`; it reads the path without testing it.
std::uint32_t first_offset(const SourceItem& item) { return item.position_path->front(); }

// The walk of one control's content: the running offset, the positioned source items still to
// place and the inlines made so far.
struct ControlWalk {
  ExportWalker& walker;
  StoryWalkContext& context;
  const Anchor& control_anchor;
  std::deque<SourceItem> queue;
  std::vector<Inline> inlines;
  std::uint32_t offset = 0;

  void place(const SourceItem& item) {
    if (auto made = source_item_inline(walker, control_anchor, item)) inlines.push_back(std::move(*made));
  }

  // The first offset of the next queued item past `from` that falls before `end`.
  std::optional<std::uint32_t> cut_between(std::uint32_t from, std::uint32_t end) const {
    // Relies on the queue being sorted by first offset: the first item at or past `end` ends the
    // search.
    for (const auto& item : queue) {
      const std::uint32_t at = first_offset(item);
      if (at <= from) continue;
      if (at < end) return at;
      break;
    }
    return std::nullopt;
  }

  // Places the items whose path is exactly `at`; longer paths stay for the next chunk.
  void place_items_at(std::uint32_t at) {
    // Erasing in place keeps the order of the remaining items, which cut_between depends on.
    for (auto it = queue.begin(); it != queue.end();) {
      if (first_offset(*it) == at && it->position_path->size() == 1) {
        place(*it);
        it = queue.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Cuts the text wherever a queued item falls inside it. With "abcdef" at offset 10 and an item
  // at 13, it adds "abc", then the item, then "def". Offsets count UTF-16 units, as the caller's
  // running offset does, and the cut is taken relative to the text still left.
  void text_chunk(std::string_view text, const InlineTemplate& chunk_template) {
    const std::uint32_t end = offset + utf16_units(text);
    std::uint32_t at = offset;
    while (!text.empty()) {
      std::string_view piece = text;
      std::string_view rest;
      const auto cut = cut_between(at, end);
      if (cut) std::tie(piece, rest) = cut_text_at(text, *cut - at);
      walker.pending_bytes = saturating_sum(walker.pending_bytes, piece.size() + 48);
      // The stop is read from the walker on the next line, so the returned value is not needed. A
      // stop leaves the remaining text out.
      budget_allows(walker);
      if (walker.stopped) return;
      const auto parts = split_at_tabs(piece);
      for (std::size_t n = 0; n < parts.size(); ++n) {
        // A tab stands between two parts, so "a", tab, "b" gives three inlines, and empty parts
        // add no text inline.
        if (n > 0) inlines.push_back(inline_from_template(chunk_template, InlineKind{TabInline{}}));
        if (!parts[n].empty()) {
          inlines.push_back(inline_from_template(chunk_template, InlineKind{TextInline{std::string(parts[n])}}));
        }
      }
      if (!cut) return;
      place_items_at(*cut);
      at = *cut;
      text = rest;
    }
  }
};

Anchor control_anchor_of(const StoryWalkContext& context, const std::string& control_id) {
  return effective_anchor(context, Anchor{ControlAnchor{context.story, control_id}});
}

// Gives null both for a missing key and for a value that is not a map.
const crdt::AnyMap* chunk_map_entry(const crdt::AnyMap& chunk, std::string_view key) {
  const auto* value = chunk.find(key);
  return value != nullptr ? value->if_map() : nullptr;
}

}  // namespace inline_control_walking

ControlInline walk_inline_control(ExportWalker& walker, StoryWalkContext& context, const ObjectPayload& payload,
                                  [[maybe_unused]] const InlineTemplate& template_parts,  // the caller's Inline keeps it
                                  const std::optional<std::string>& control_id,
                                  std::vector<SourceItem> items, std::uint64_t depth) {
  using namespace inline_control_walking;
  const std::string id = control_id.value_or("");
  ControlInline control{control_metadata_from_map(id, payload), {}};
  const Anchor anchor = control_anchor_of(context, id);
  if (auto value = payload.find("value"); value != payload.end() && is_present(&value->second)) {
    add_diagnostic(walker, DiagnosticCode::LegacyControlValue, Severity::Warning, anchor,
                   "An authored value replaces this control's content when the document is saved; the export shows "
                   "its current content.");
  }

  std::vector<SourceItem> unpositioned;
  std::vector<SourceItem> ordered;
  for (auto& item : items) (positioned(item) ? ordered : unpositioned).push_back(std::move(item));
  // Stable, so that items at the same offset keep the order they came in. The rest of a longer
  // path plays no part here.
  std::ranges::stable_sort(ordered, {}, first_offset);
  ControlWalk walk{walker, context, anchor, {std::make_move_iterator(ordered.begin()), std::make_move_iterator(ordered.end())}, {}, 0};

  const auto content_entry = payload.find("content");
  const auto* content = content_entry != payload.end() ? content_entry->second.if_array() : nullptr;
  const RevisionView view = walker.options->revision_view;
  const MoveKeys* moves = move_keys_of(walker, context);
  std::uint64_t nested_controls = 0;
  if (content != nullptr) {
    for (const auto& element : *content) {
      if (walker.stopped) break;
      const auto* chunk = element.if_map();
      if (chunk == nullptr) continue;

      std::vector<SourceItem> set_aside;
      // Settles the items up to the current offset. At offset 4, an item with path [4] is placed
      // before the chunk, while [4, 2] is set aside with its path cut to [2], relative to the
      // chunk's own content. An item with path [3, 1], left over from inside an earlier text
      // chunk, is placed here as well.
      while (!walk.queue.empty() && first_offset(walk.queue.front()) <= walk.offset) {
        SourceItem item = std::move(walk.queue.front());
        walk.queue.pop_front();
        if (item.position_path->size() >= 2 && first_offset(item) == walk.offset) {
          item.position_path->erase(item.position_path->begin());
          set_aside.push_back(std::move(item));
        } else {
          walk.place(item);
        }
      }

      const std::string kind = any_as_text(chunk->find("kind")).value_or("");
      const auto* text_value = chunk->find("text");
      const std::string_view text = text_value != nullptr && text_value->if_text() != nullptr
                                        ? std::string_view(*text_value->if_text())
                                        : std::string_view();
      // Every chunk other than text takes up one position, whatever it contains.
      const std::uint32_t length = kind == "text" ? utf16_units(text) : 1;
      // Gives the reference below something lasting to bind to when a chunk has no attributes.
      static const crdt::AnyMap kNoAttributes;
      const auto* attributes_map = chunk_map_entry(*chunk, "attrs");
      const crdt::AnyMap& attributes = attributes_map != nullptr ? *attributes_map : kNoAttributes;

      const auto* ins = attributes.find("ins");
      const auto* del = attributes.find("del");
      std::vector<Revision> revisions;
      if (is_present(ins)) revisions.push_back(revision_from_attribute(*ins, true, moves));
      if (is_present(del)) revisions.push_back(revision_from_attribute(*del, false, moves));
      // The accepted view leaves out deleted content and the original view inserted content; the
      // markup view keeps both and carries the revisions on the inlines instead.
      const bool tested = (view == RevisionView::Accepted && is_present(del)) ||
                          (view == RevisionView::Original && is_present(ins));
      if (tested) {
        walker.revision_content_excluded = true;
        // Item offsets count the left-out content too, so the offset moves on all the same.
        walk.offset += length;
        continue;
      }

      InlineTemplate chunk_template{view == RevisionView::Markup ? std::move(revisions) : std::vector<Revision>{},
                                    std::nullopt, link_from_attribute(attributes.find("hyperlink")), anchor};
      if (walker.options->include_formatting) chunk_template.marks = chunk_marks(attributes);

      if (kind == "text") {
        walk.text_chunk(text, chunk_template);
      } else if (kind == "tab") {
        walk.inlines.push_back(inline_from_template(chunk_template, InlineKind{TabInline{}}));
      } else {
        ObjectPayload object_payload;
        if (const auto* given = chunk_map_entry(*chunk, "payload")) {
          for (const auto& [name, value] : *given) object_payload.emplace(name, value);
        }
        std::optional<std::string> nested_id;
        // Nested controls are numbered from 0 in the order they are reached, under this control's
        // id.
        if (kind == "sdt") nested_id = join_key2(id, nested_controls++);
        if (depth < kMaxNestingDepth) {
          Inline made = walk_inline_object(walker, context, kind, object_payload, std::move(chunk_template),
                                           std::move(nested_id), std::move(set_aside), depth + 1);
          // A moved-from vector has no guaranteed content; clearing it makes sure that the loop
          // below does not place items the nested object has received.
          set_aside.clear();
          // Fields and controls reserve bytes for their content while they are walked, so adding
          // their whole length here would count it twice.
          if (!std::holds_alternative<FieldInline>(made.kind.kind) &&
              !std::holds_alternative<ControlInline>(made.kind.kind)) {
            walker.pending_bytes = saturating_sum(walker.pending_bytes, made.json_len());
          }
          budget_allows(walker);
          walk.inlines.push_back(std::move(made));
        }
      }
      // Items set aside for a deeper level that were not passed to a nested object follow the
      // chunk instead.
      for (const auto& item : set_aside) walk.place(item);
      walk.offset += length;
    }
  }
  // What remains lies beyond the last chunk handled, which includes items not reached because the
  // walk stopped.
  for (const auto& item : walk.queue) walk.place(item);
  for (const auto& item : unpositioned) walk.place(item);
  control.inlines = coalesce_text_inlines(std::move(walk.inlines));
  return control;
}

}  // namespace qo::structured
