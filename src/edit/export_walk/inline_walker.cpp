/*
 * Walks the chunks of one paragraph and builds its inlines in the chosen revision view.
 * walk_inlines places the source items due before each chunk, counts controls and block fields,
 * decides whether the view shows the chunk, and hands it to the text or the object walk. Chunks
 * marked as part of a field result are taken out of the list and kept by id until the object that
 * names this id claims them through the walker. Source items are used up in position order from
 * one queue, and each step stops early when the walker's budget runs out. At the end the
 * neighbouring text inlines are merged.
 */
#include "edit/export_walk/inline_walker.h"

#include <algorithm>
#include <span>
#include <map>
#include <utility>

#include "common/ascii.h"
#include "common/json/number_text.h"
#include "common/white_space.h"
#include "edit/export_walk/source_access.h"
#include "edit/export_walk/walk_values.h"
#include "edit/structured/walk/walk_helpers.h"

namespace qo::structured {

namespace {

// A number of a field-result mark: numbers truncated, big integers through a double, texts
// parsed as floats; none for anything else.
std::optional<std::int64_t> field_result_number(const crdt::Any* value) {
  if (value == nullptr) return std::nullopt;
  switch (value->kind()) {
    // Truncation is toward zero, so 2.9 gives 2 and -2.9 gives -2.
    case crdt::Any::Kind::Number: return json::trunc_sat_i64(value->as_number());
    case crdt::Any::Kind::Integer: return json::trunc_sat_i64(static_cast<double>(value->as_integer()));
    case crdt::Any::Kind::Text:
      if (auto parsed = json::parse_float_literal(value->as_text())) return json::trunc_sat_i64(*parsed);
      return std::nullopt;
    default: return std::nullopt;
  }
}

// Ties a chunk to a field's result: `id` picks the group it is collected in and `index` is stored
// with its inlines. A negative index keeps the chunk out of the output.
struct FieldResultMark {
  std::int64_t id = 0;
  std::int64_t index = 0;
};

std::optional<FieldResultMark> field_result_mark(const crdt::Any* value) {
  const auto* map = value != nullptr ? value->if_map() : nullptr;
  if (map == nullptr || map->empty()) return std::nullopt;
  auto id = field_result_number(map->find("id"));
  auto index = field_result_number(map->find("index"));
  // Both numbers are needed; with one missing the chunk counts as unmarked and stays in the
  // paragraph.
  if (!id || !index) return std::nullopt;
  return FieldResultMark{*id, *index};
}

// The chunk attributes the walk asks for, found in one pass over the attributes.
struct WalkedAttributes {
  // These point into the chunk's attributes and are null for keys that are absent, so they are
  // good only while the chunk is.
  const crdt::Any* field_result = nullptr;
  const crdt::Any* ins = nullptr;
  const crdt::Any* del = nullptr;
  const crdt::Any* hyperlink = nullptr;
};

WalkedAttributes walked_attributes(const crdt::AnyMap& attributes) {
  WalkedAttributes found;
  for (const auto& entry : attributes.entries()) {
    const std::string_view key = entry.key;
    if (key == "fieldResult") found.field_result = &entry.value;
    else if (key == "ins") found.ins = &entry.value;
    else if (key == "del") found.del = &entry.value;
    else if (key == "hyperlink") found.hyperlink = &entry.value;
  }
  return found;
}

bool is_block_result_field(const crdt::Any* instruction, const crdt::Any* result_blocks) {
  auto text = any_as_text(instruction);
  // The result must be an array and the instruction, once trimmed, nothing but digits: " 12 "
  // qualifies, while "PAGE 1" and a blank text do not.
  if (!text || result_blocks == nullptr || result_blocks->if_array() == nullptr) return false;
  const auto trimmed = trim_white_space(*text);
  return !trimmed.empty() && std::ranges::all_of(trimmed, is_ascii_digit);
}

std::optional<crdt::Any> crdt_plain(const crdt::Txn& txn, const crdt::MapRef& map, std::string_view key) {
  auto value = map.get(txn, key);
  if (!value) return std::nullopt;
  // An entry that holds something other than a plain value, such as a nested shared type, counts
  // as absent.
  if (auto* plain = std::get_if<crdt::Any>(&*value)) return std::move(*plain);
  return std::nullopt;
}

// The source items still to be placed, in position order.
struct SourceQueue {
  // Items stay in the vector and only `next` moves on, so taking one from the front shifts
  // nothing. front() needs a queue that is not empty.
  std::vector<SourceItem> items;
  std::size_t next = 0;

  bool empty() const { return next == items.size(); }
  SourceItem& front() { return items[next]; }
  void pop_front() { ++next; }
  std::span<const SourceItem> remaining() const { return std::span(items).subspan(next); }
};

// The state of one paragraph's walk.
struct InlineWalk {
  ExportWalker& walker;
  SessionContext& session;
  StoryWalkContext& context;
  std::size_t paragraph_index;
  // Offsets are mapped through one of these two projections: text shown from the original view
  // needs `original`, everything else `accepted`.
  const ParagraphProjection& accepted;
  const ParagraphProjection& original;
  const Anchor& paragraph_anchor;
  SourceQueue queue;
  std::vector<Inline> inlines;
  // Result inlines by field id, each entry holding a chunk's index and its inlines. Entries stand
  // in chunk order and are not sorted by index.
  std::map<std::int64_t, std::vector<std::pair<std::uint32_t, std::vector<Inline>>>> field_groups;
  // Both counters run over every chunk visited, including those the view hides, so an object's
  // ordinal does not depend on the revision view.
  std::uint64_t control_count = 0;
  std::uint64_t block_field_count = 0;

  void place_source_item(const SourceItem& item) {
    // The item gets the paragraph's anchor, not a range, and adds nothing when the view leaves its
    // revision out.
    if (auto made = source_item_inline(walker, paragraph_anchor, item)) inlines.push_back(std::move(*made));
  }
};

struct ChunkParts {
  // What all inlines cut from one chunk have in common; each gets its own copy.
  std::vector<Revision> revisions;
  std::optional<std::vector<FormattingMark>> marks;
  std::optional<Link> link;
  // Must be set before the parts are used, as both walks dereference it, and has to match `view`,
  // which names the projection the offsets belong to.
  const ParagraphProjection* paragraph = nullptr;
  RangeView view = RangeView::Accepted;
  // Set in the markup view for content both inserted and deleted. Neither the accepted nor the
  // original text holds it, so the paragraph's anchor is used instead.
  bool no_range = false;
};

// Tabs and text of one chunk, cut at the source items due inside it.
void walk_text_chunk(InlineWalk& walk, const edit::StorySpan& chunk, std::string_view text, const ChunkParts& parts) {
  auto& walker = walk.walker;
  // Counted in UTF-16 units in the same numbering as chunk and source item positions; `make`
  // advances it by the length of each inline.
  std::uint32_t offset = chunk.start;
  const std::uint32_t chunk_end = chunk.start + chunk.len;
  // A text inline of `piece_text`, or a tab without it, filled in its place in the list rather
  // than built and moved there: inlines are many.
  auto make = [&](std::optional<std::string_view> piece_text, std::uint32_t length) {
    Inline& made = walk.inlines.emplace_back();
    set_inline_range_anchor(made.anchor, *parts.paragraph, parts.view, walk.context, walk.paragraph_anchor,
                            parts.no_range ? std::nullopt : std::optional(std::pair(offset, offset + length)));
    made.marks = parts.marks;
    if (parts.link) made.link.emplace(*parts.link);
    made.revisions = parts.revisions;
    if (piece_text) {
      // Relies on a new Inline starting out as a text inline; with another default this get would
      // throw.
      std::get<TextInline>(made.kind.kind).text.assign(*piece_text);
    } else {
      made.kind.kind.emplace<TabInline>();
    }
    offset += length;
  };
  for (;;) {
    std::string_view head = text;
    std::string_view tail;
    bool cut = false;
    // Only items strictly inside the chunk cut it. Those at its start were placed by the caller,
    // and one at its end waits for the next chunk or the end of the paragraph.
    if (!walk.queue.empty() && !walk.queue.front().inside_object && walk.queue.front().position > offset &&
        walk.queue.front().position < chunk_end) {
      // With a chunk at 10 holding "ab", a tab and "cde" and an item at 13, the head is the first
      // three units. That gives "ab" at 10 to 12, the tab at 12 to 13, the item, and "cde" at 13
      // to 16 in the next round.
      std::tie(head, tail) = cut_text_at(text, walk.queue.front().position - offset);
      cut = true;
    }
    // The pieces between tabs, each tab an inline of its own.
    for (std::size_t start = 0;;) {
      const std::size_t tab = head.find('\t', start);
      const std::string_view piece = head.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
      // A tab is written when the piece after it is reached, even if that piece is empty, so a tab
      // at the very end of the head is not lost.
      if (start > 0) {
        // The charge comes before the inline is made, so one that would break the budget is not
        // added.
        walker.pending_bytes = saturating_sum(walker.pending_bytes, 48);
        if (walker.stopped || !budget_allows(walker)) return;
        make(std::nullopt, 1);
      }
      if (!piece.empty()) {
        walker.pending_bytes = saturating_sum(walker.pending_bytes, piece.size() + 48);
        if (walker.stopped || !budget_allows(walker)) return;
        make(piece, utf16_units(piece));
      }
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    // After a stop the due item stays in the queue, and the caller places it with the remaining
    // ones.
    if (!cut || walker.stopped) return;
    walk.place_source_item(walk.queue.front());
    walk.queue.pop_front();
    text = tail;
  }
}

void walk_object_chunk(InlineWalk& walk, const edit::StorySpan& chunk, const ChunkParts& parts,
                       std::vector<SourceItem> items, std::uint64_t depth) {
  auto& walker = walk.walker;
  // An object takes up one position, so its range runs from the chunk's start to one past it.
  Anchor anchor = inline_range_anchor(*parts.paragraph, parts.view, walk.context, walk.paragraph_anchor,
                                      parts.no_range ? std::nullopt
                                                     : std::optional(std::pair(chunk.start, chunk.start + 1)));
  std::unordered_map<std::string, crdt::Any> payload;
  if (const auto* embed = std::get_if<edit::span_content::Embed>(&chunk.content); embed && embed->map) {
    payload = snapshot_map_values(walk.session.txn, *embed->map);
  }
  auto lookup = [&](const char* key) -> const crdt::Any* {
    auto found = payload.find(key);
    return found == payload.end() ? nullptr : &found->second;
  };
  // An embed without a map or a readable kind is called "embed", which walk_inline_object reports
  // as unsupported.
  const std::string kind = any_as_text(lookup("_kind")).value_or("embed");
  std::optional<std::string> control_id;
  if (kind == "sdt") {
    // The caller has already counted this control, hence the minus one: the first control of a
    // paragraph is number 0. The accepted paragraph id is used in every view, which keeps the id
    // the same across views.
    control_id = join_key3(walk.context.story, walk.accepted.para_id, walk.control_count - 1);
  }
  if (kind == "field" && is_block_result_field(lookup("instruction"), lookup("fieldResultBlocks"))) {
    // Records where the field stands, keyed by paragraph and by its ordinal among the paragraph's
    // block fields. As above, the counter already includes this one.
    walk.context.field_result_anchors.insert_or_assign(ParagraphRef{walk.paragraph_index, walk.block_field_count - 1},
                                                       anchor);
  }
  // Cleared first, so that an object without a result of its own does not pick up what an earlier
  // object left behind.
  walker.inline_carry.reset();
  if (const auto* projection = lookup("resultProjection"); projection && projection->if_map()) {
    if (auto id = field_result_number(projection->if_map()->find("id"))) {
      if (auto group = walk.field_groups.find(*id); group != walk.field_groups.end()) {
        // The group is handed over once and then erased; a second object naming the same id gets
        // none. Only chunks walked before this object can be in it.
        walker.inline_carry = std::move(group->second);
        walk.field_groups.erase(group);
      }
    }
  }
  Inline made = walk_inline_object(walker, walk.context, kind, payload,
                                   InlineTemplate{parts.revisions, parts.marks, parts.link, std::move(anchor)},
                                   std::move(control_id), std::move(items), depth);
  // Other inlines are charged here by their JSON length; fields and controls are left out of this
  // charge.
  if (!std::holds_alternative<FieldInline>(made.kind.kind) && !std::holds_alternative<ControlInline>(made.kind.kind)) {
    walker.pending_bytes = saturating_sum(walker.pending_bytes, made.json_len());
  }
  budget_allows(walker);
  walk.inlines.push_back(std::move(made));
}

}  // namespace

// Follows the same rules and the same mark order as formatting_marks, so lists from both compare
// equal. The difference is that subscript and superscript have keys of their own here instead of
// an alignment value.
std::vector<FormattingMark> chunk_marks(const crdt::AnyMap& attributes) {
  // One pass over the attributes picks out the mark keys; the marks follow in mark order.
  const crdt::Any* bold = nullptr;
  const crdt::Any* italic = nullptr;
  const crdt::Any* underline = nullptr;
  const crdt::Any* strike = nullptr;
  const crdt::Any* subscript = nullptr;
  const crdt::Any* superscript = nullptr;
  const crdt::Any* hidden = nullptr;
  for (const auto& entry : attributes.entries()) {
    const std::string_view key = entry.key;
    if (key == "bold") bold = &entry.value;
    else if (key == "italic") italic = &entry.value;
    else if (key == "underline") underline = &entry.value;
    else if (key == "strike") strike = &entry.value;
    else if (key == "subscript") subscript = &entry.value;
    else if (key == "superscript") superscript = &entry.value;
    else if (key == "hidden") hidden = &entry.value;
  }
  std::vector<FormattingMark> marks;
  if (attribute_is_on(bold)) marks.push_back({BoldMark{}});
  if (attribute_is_on(italic)) marks.push_back({ItalicMark{}});
  if (underline != nullptr) {
    if (const auto* map = underline->if_map()) {
      // As in run formatting, a map without a style means "single" and the style "none" means no
      // underline.
      auto style = any_as_text(map->find("style")).value_or("single");
      if (style != "none") marks.push_back({UnderlineMark{std::move(style)}});
    } else if (attribute_is_on(underline)) {
      marks.push_back({UnderlineMark{"single"}});
    }
  }
  if (attribute_is_on(strike)) marks.push_back({StrikeMark{}});
  if (attribute_is_on(subscript)) marks.push_back({SubscriptMark{}});
  if (attribute_is_on(superscript)) marks.push_back({SuperscriptMark{}});
  if (attribute_is_on(hidden)) marks.push_back({HiddenMark{}});
  return marks;
}

const MoveKeys* move_keys_of(const ExportWalker& walker, const StoryWalkContext& context) {
  // A story walked from its own session source takes the move keys found there, not those of the
  // walker's source view. The pointer is borrowed, and revision_from_attribute accepts null.
  if (context.session_source) return &context.session_source->omitted_source.move_keys;
  return source_move_keys(walker.source_view.get());
}

void set_inline_range_anchor(Anchor& anchor, const ParagraphProjection& paragraph, RangeView view,
                             const StoryWalkContext& context, const Anchor& paragraph_anchor,
                             std::optional<std::pair<std::uint32_t, std::uint32_t>> range) {
  // The order decides: no range gives the paragraph's anchor, then a block anchor overrides a
  // session anchor, and only without both is a text range made. The context's anchors thus replace
  // positions that belong to an inner story.
  if (!range) {
    anchor = paragraph_anchor;
  } else if (context.block_anchor) {
    anchor = *context.block_anchor;
  } else if (context.session_anchor) {
    anchor = *context.session_anchor;
  } else {
    // `paragraph` must be the projection named by `view`, since its text_offset turns chunk
    // positions into offsets of that text.
    anchor.place.emplace<TextRange>(context.story, TextPosition{paragraph.para_id, paragraph.text_offset(range->first)},
                                    TextPosition{paragraph.para_id, paragraph.text_offset(range->second)}, view);
  }
}

Anchor inline_range_anchor(const ParagraphProjection& paragraph, RangeView view, const StoryWalkContext& context,
                           const Anchor& paragraph_anchor, std::optional<std::pair<std::uint32_t, std::uint32_t>> range) {
  Anchor anchor;
  set_inline_range_anchor(anchor, paragraph, view, context, paragraph_anchor, range);
  return anchor;
}

std::vector<Inline> walk_inlines(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                                 std::size_t paragraph_index, const Anchor& paragraph_anchor, ParagraphChunks chunks,
                                 std::uint64_t depth) {
  const auto& accepted = context.accepted->paragraphs[paragraph_index];
  // The original view may hold fewer paragraphs than the accepted one; the accepted paragraph then
  // stands in for it.
  const auto& original = paragraph_index < context.original->paragraphs.size()
                             ? context.original->paragraphs[paragraph_index]
                             : accepted;
  InlineWalk walk{walker, session, context, paragraph_index, accepted, original,
                  paragraph_anchor, {}, {}, {}, 0, 0};
  if (auto found = context.paragraph_source_content.find(accepted.para_id);
      found != context.paragraph_source_content.end()) {
    // The items are taken out of the context, so they are placed once and not found again for this
    // paragraph.
    auto items = std::move(found->second);
    context.paragraph_source_content.erase(found);
    // At equal positions an item outside an object comes before one inside, which the two loops
    // over the queue below depend on. Items at 5 inside, 5 outside and 2 outside are sorted to 2,
    // 5 outside, 5 inside; full ties keep their order.
    std::ranges::stable_sort(items, [](const SourceItem& a, const SourceItem& b) {
      return std::pair(a.position, a.inside_object) < std::pair(b.position, b.inside_object);
    });
    walk.queue.items = std::move(items);
  }
  const auto view = walker.options->revision_view;
  const MoveKeys* moves = move_keys_of(walker, context);
  const auto& spans = context.story_index->spans;
  walk.inlines.reserve(chunks.last - chunks.first);
  for (std::size_t c = chunks.first; c < chunks.last; ++c) {
    const auto& chunk = spans[c];
    if (walker.stopped || !count_visit(walker)) break;
    const WalkedAttributes attributes = walked_attributes(chunk.attributes);
    const auto mark = field_result_mark(attributes.field_result);
    // Taken before the source items are placed, so items due ahead of a marked chunk move into its
    // field group with it.
    const std::size_t group_start = walk.inlines.size();
    while (!walk.queue.empty() && !walk.queue.front().inside_object && walk.queue.front().position <= chunk.start) {
      walk.place_source_item(walk.queue.front());
      walk.queue.pop_front();
    }
    std::vector<SourceItem> set_aside;
    // Items that belong inside the object at this position are kept back and passed to its walk,
    // instead of being placed beside it.
    while (!walk.queue.empty() && walk.queue.front().inside_object && walk.queue.front().position == chunk.start) {
      set_aside.push_back(std::move(walk.queue.front()));
      walk.queue.pop_front();
    }
    const auto* ins = attributes.ins;
    const auto* del = attributes.del;
    const bool inserted = is_present(ins);
    const bool deleted = is_present(del);
    std::vector<Revision> revisions;
    if (inserted) revisions.push_back(revision_from_attribute(*ins, true, moves));
    if (deleted) revisions.push_back(revision_from_attribute(*del, false, moves));
    const auto* embed = std::get_if<edit::span_content::Embed>(&chunk.content);
    // Counting comes before the view's decision, so the third control keeps its number even when
    // the first two are hidden.
    if (embed != nullptr && embed->map) {
      const auto kind = edit::map_string(session.txn, *embed->map, "_kind");
      if (kind == "sdt") ++walk.control_count;
      if (kind == "field") {
        auto instruction = crdt_plain(session.txn, *embed->map, "instruction");
        auto result_blocks = crdt_plain(session.txn, *embed->map, "fieldResultBlocks");
        if (is_block_result_field(instruction ? &*instruction : nullptr, result_blocks ? &*result_blocks : nullptr)) {
          ++walk.block_field_count;
        }
      }
    }
    bool skipped = false;
    // The accepted view hides deleted chunks and the original view inserted ones, so content that
    // is both appears only in the markup view.
    if ((view == RevisionView::Accepted && deleted) || (view == RevisionView::Original && inserted)) {
      walker.revision_content_excluded = true;
      skipped = true;
    }
    // Leaves the chunk out without setting the exclusion flag, because this has nothing to do with
    // revisions.
    if (mark && mark->index < 0) skipped = true;
    if (skipped) continue;

    ChunkParts parts;
    if (view == RevisionView::Markup) {
      parts.revisions = std::move(revisions);
      parts.no_range = inserted && deleted;
      // Content that was only deleted is missing from the accepted text, so its offsets come from
      // the original; everything else in the markup view uses the accepted text.
      parts.paragraph = deleted && !inserted ? &original : &accepted;
      parts.view = deleted && !inserted ? RangeView::Original : RangeView::Accepted;
    } else {
      parts.paragraph = view == RevisionView::Original ? &original : &accepted;
      parts.view = view == RevisionView::Original ? RangeView::Original : RangeView::Accepted;
    }
    if (walker.options->include_formatting) parts.marks = chunk_marks(chunk.attributes);
    parts.link = link_from_attribute(attributes.hyperlink);

    if (const auto* text = std::get_if<edit::span_content::Text>(&chunk.content)) {
      walk_text_chunk(walk, chunk, text->text, parts);
    } else if (embed != nullptr) {
      walk_object_chunk(walk, chunk, parts, std::move(set_aside), depth);
    }
    if (mark) {
      // Everything this chunk added is moved out of the paragraph and filed under the field's id,
      // which leaves the list as it was before the chunk.
      std::vector<Inline> grouped(std::make_move_iterator(walk.inlines.begin() + static_cast<std::ptrdiff_t>(group_start)),
                                  std::make_move_iterator(walk.inlines.end()));
      walk.inlines.erase(walk.inlines.begin() + static_cast<std::ptrdiff_t>(group_start), walk.inlines.end());
      walk.field_groups[mark->id].emplace_back(static_cast<std::uint32_t>(mark->index), std::move(grouped));
    }
    // Checked after the grouping, so that a marked chunk cut short by the budget still does not
    // end up among the paragraph's own inlines.
    if (walker.stopped) break;
  }
  // Takes in items at or after the end of the last chunk, and those still waiting when the loop
  // broke off early.
  for (const auto& item : walk.queue.remaining()) walk.place_source_item(item);
  // Joins text that was split only by chunk borders. Groups handed to fields were taken out before
  // this and have not been merged here.
  return coalesce_text_inlines(std::move(walk.inlines));
}

}  // namespace qo::structured
