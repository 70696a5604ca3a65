/*
 * Emits a story's blocks in order. walk_blocks picks one of two preparations: a projection made up
 * front, possibly cut at the read limit, or one that grows with the walk and takes its whole-story
 * facts from an outline. Either way field-result groups and duplicate ids are in the context
 * before the first block. One cursor moves forward over the spans, tables and controls go ahead of
 * the paragraph they precede, and a block may be held back so that later blocks of its field
 * result can join it. walk_nested_story re-enters walk_blocks one level deeper for nested stories.
 */
#include "edit/export_walk/block_walker.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/ascii.h"
#include "common/white_space.h"
#include "edit/export_walk/walk_values.h"

namespace qo::structured {

namespace {

constexpr std::uint32_t kWholeStory = std::numeric_limits<std::uint32_t>::max();

std::optional<crdt::Any> plain_entry(const crdt::Txn& txn, const crdt::MapRef& map, std::string_view key) {
  auto value = map.get(txn, key);
  if (!value) return std::nullopt;
  if (auto* plain = std::get_if<crdt::Any>(&*value)) return std::move(*plain);
  return std::nullopt;
}

const edit::StorySpan* span_at(const edit::StoryIndex& index, std::uint32_t position) {
  // The binary search relies on spans sorted by start. A position inside a span, not at its start,
  // gives null: with spans at 0 and 5, position 3 lands on the span at 5 and is refused.
  auto found = std::lower_bound(index.spans.begin(), index.spans.end(), position,
                                [](const edit::StorySpan& span, std::uint32_t p) { return span.start < p; });
  return found != index.spans.end() && found->start == position ? &*found : nullptr;
}

// No value means the span is no map embed; an empty string means it is one whose map has no _kind.
std::optional<std::string> embed_kind(const crdt::Txn& txn, const edit::StorySpan& span) {
  const auto* embed = std::get_if<edit::span_content::Embed>(&span.content);
  if (embed == nullptr || !embed->map) return std::nullopt;
  return edit::map_string(txn, *embed->map, "_kind").value_or("");
}

bool digits_only(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, is_ascii_digit);
}

// The walkable end of a cut projection and the ids of everything after it.
void mark_cut(const crdt::Txn& txn, StoryWalkContext& context) {
  const auto& spans = context.story_index->spans;
  const auto& paragraphs = context.accepted->paragraphs;
  // One past the last projected paragraph's mark: a mark at 41 gives 42.
  std::uint32_t end = paragraphs.empty() ? 0 : paragraphs.back().mark_position + 1;
  const std::uint64_t limit_end = static_cast<std::uint64_t>(context.walk_end);
  auto cursor = std::lower_bound(spans.begin(), spans.end(), end,
                                 [](const edit::StorySpan& span, std::uint32_t p) { return span.start < p; });
  // Block embeds that follow the mark without a gap still belong to the walk if they end within
  // the limit. From 42, an embed of length 1 moves the end to 43 when the limit is 43 or more;
  // with a limit of 42 it is left out. The sum is taken in 64 bits so that it cannot wrap.
  for (; cursor != spans.end() && cursor->start == end; ++cursor) {
    auto kind = embed_kind(txn, *cursor);
    if (!kind || !is_block_embed_kind(*kind) || static_cast<std::uint64_t>(cursor->start) + cursor->len > limit_end) {
      break;
    }
    end = cursor->start + cursor->len;
  }
  context.walk_end = end;
  std::unordered_set<std::string> beyond;
  // The cursor goes on from the first span left out, so the ids collected here and the spans
  // walked do not overlap.
  for (; cursor != spans.end(); ++cursor) {
    if (const auto* mark = std::get_if<edit::span_content::Pilcrow>(&cursor->content)) {
      if (auto id = edit::map_string(txn, mark->map, "paraId")) beyond.insert(std::move(*id));
    } else if (const auto* embed = std::get_if<edit::span_content::Embed>(&cursor->content); embed && embed->map) {
      for (const char* key : {"blockId", "story"}) {
        if (auto id = edit::map_string(txn, *embed->map, key)) beyond.insert(std::move(*id));
      }
      if (edit::map_string(txn, *embed->map, "_kind") == "table") {
        if (auto key = table_story_key(borrow_map_values(txn, *embed->map).find("rows"))) beyond.insert(std::move(*key));
      }
    }
  }
  context.ids_beyond_cut = std::move(beyond);
}

// Records the field `map` of paragraph `paragraph` as the holder of its cached result's blocks
// when its instruction is a number and it lists them; true when it does.
bool add_field_result_group(const crdt::Txn& txn, StoryWalkContext& context, std::size_t paragraph,
                            std::uint64_t ordinal, const crdt::MapRef& map) {
  auto instruction = plain_entry(txn, map, "instruction");
  auto result_blocks = plain_entry(txn, map, "fieldResultBlocks");
  auto text = any_as_text(instruction ? &*instruction : nullptr);
  // White space around the instruction is ignored, so 12 with blanks on both sides counts as a
  // number, while 12a or an empty instruction does not.
  if (!text || !digits_only(trim_white_space(*text)) || !result_blocks || !result_blocks->if_array()) return false;
  for (const auto& element : *result_blocks->if_array()) {
    if (const auto* id = element.if_text()) context.field_result_blocks[id->str()] = {paragraph, ordinal};
  }
  context.result_holding_paragraphs.insert(paragraph);
  return true;
}

void collect_field_result_groups(const crdt::Txn& txn, StoryWalkContext& context) {
  if (context.outline) {
    std::uint64_t ordinal = 0;
    for (std::size_t i = 0; i < context.outline->fields.size(); ++i) {
      const auto& [paragraph, map] = context.outline->fields[i];
      // Ordinals count the qualifying fields within a paragraph and restart with the next one:
      // four fields in paragraphs 3, 3, 3 and 5, the second without a result list, get 0, none, 1
      // and 0. This has to agree with the projection branch below, as provenance_anchor looks a
      // field up by paragraph and ordinal.
      if (i > 0 && context.outline->fields[i - 1].first != paragraph) ordinal = 0;
      if (add_field_result_group(txn, context, paragraph, ordinal, map)) ++ordinal;
    }
    return;
  }
  const auto& paragraphs = context.accepted->paragraphs;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    std::uint64_t ordinal = 0;
    for (const auto& object : paragraphs[i].objects) {
      if (object.kind != "field" || !object.map) continue;
      if (add_field_result_group(txn, context, i, ordinal, *object.map)) ++ordinal;
    }
  }
}

void collect_duplicate_ids(StoryWalkContext& context) {
  // The ids sorted: a duplicate stands next to its twin.
  std::vector<std::string_view> seen;
  if (context.outline) {
    seen = context.outline->para_ids;
  } else {
    seen.reserve(context.accepted->paragraphs.size());
    for (const auto& paragraph : context.accepted->paragraphs) seen.push_back(paragraph.para_id);
  }
  if (seen.empty()) return;
  std::ranges::sort(seen);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    if (seen[i] == seen[i - 1]) context.duplicate_paragraph_ids.emplace(seen[i]);
  }
  // In a cut walk an id also counts as duplicate when its twin lies in the part not walked, since
  // an anchor made from it would be ambiguous in the full story.
  if (context.ids_beyond_cut) {
    for (const auto& id : *context.ids_beyond_cut) {
      if (std::ranges::binary_search(seen, std::string_view(id))) context.duplicate_paragraph_ids.insert(id);
    }
  }
}

// The flags of the projected paragraphs that have none yet.
void compute_mark_flags(StoryWalkContext& context) {
  const auto& paragraphs = context.accepted->paragraphs;
  // mark_flags runs parallel to the paragraphs, so its size is the index of the first one without
  // flags. After 12 of 20 are done, a call computes 12 to 19, and a repeated call does nothing.
  for (std::size_t i = context.mark_flags.size(); i < paragraphs.size(); ++i) {
    const auto& paragraph = paragraphs[i];
    const auto* mark = span_at(*context.story_index, paragraph.mark_position);
    const crdt::AnyMap empty;
    const auto& chunk_attributes = mark != nullptr ? mark->attributes : empty;
    auto flag = [&](const char* chunk_key, const char* attribute_key) {
      const auto* on_chunk = chunk_attributes.find(chunk_key);
      // A revision counts whether it is on the mark's span or in the paragraph's own attributes. A
      // null value on the span counts as absent.
      return (on_chunk != nullptr && !on_chunk->is_null()) || is_present(paragraph.attributes.find(attribute_key));
    };
    context.mark_flags.emplace_back(flag("ins", "pPrIns"), flag("del", "pPrDel"));
  }
}

// The block of a story that cannot be read.
std::vector<PendingBlock> missing_story(ExportWalker& walker, const BlockWalkRequest& request) {
  Anchor anchor = request.session_anchor ? *request.session_anchor
                                         : Anchor{UnlocatedAnchor{request.story, UnlocatedReason::MissingStory}};
  add_diagnostic(walker, DiagnosticCode::UnresolvedReference, Severity::Warning, anchor,
                 "Story " + request.story + " is missing.");
  ++walker.pending_blocks;
  std::vector<PendingBlock> result;
  if (!budget_allows(walker) || walker.stopped) return result;
  PendingBlock pending{std::nullopt, unsupported_block(std::move(anchor), "story"),
                       std::exchange(walker.pending_diagnostics, {})};
  emit_block(walker, request.top_level ? BlockTarget{} : BlockTarget{&result}, std::move(pending));
  return result;
}

bool held_group_reaches_beyond_cut(const StoryWalkContext& context, const HeldBlock& held) {
  if (!held.held || !held.held->merge_key || !context.ids_beyond_cut) return false;
  for (const auto& [id, where] : context.field_result_blocks) {
    if (where.first == *held.held->merge_key && context.ids_beyond_cut->contains(id)) return true;
  }
  return false;
}

// The blocks a story's walk emits in the common case: one per paragraph, and one per table or
// block control, which stands in a paragraph's range before its content.
std::size_t expected_block_count(const StoryWalkContext& context) {
  if (context.outline) return context.outline->expected_blocks;
  const auto& spans = context.story_index->spans;
  std::size_t count = 0;
  std::size_t cursor = 0;
  for (const auto& paragraph : context.accepted->paragraphs) {
    while (cursor < spans.size() && spans[cursor].start < paragraph.range_start) ++cursor;
    for (; cursor < spans.size() && spans[cursor].start < paragraph.content_start; ++cursor) ++count;
    ++count;
  }
  return count;
}

// Sizes the story's block list for the blocks its walk is expected to emit, within those the
// budget still allows: a list grown by doubling holds up to twice its blocks, and three times
// while it moves, at the walk's peak.
void reserve_top_level_blocks(ExportWalker& walker, const StoryWalkContext& context) {
  if (walker.content.stories.empty()) return;
  auto& blocks = walker.content.stories.back().blocks;
  // Tested before subtracting because the result is unsigned and an overdrawn budget would wrap to
  // a huge allowance. With 100 allowed, 30 used and 500 expected, room is made for 70.
  const std::uint64_t allowed = walker.max_blocks > walker.blocks_used ? walker.max_blocks - walker.blocks_used : 0;
  const std::uint64_t expected = std::min<std::uint64_t>(expected_block_count(context), allowed);
  blocks.reserve(blocks.size() + static_cast<std::size_t>(expected));
}

// Fills the walk's context of a story whose projections and text were found; a partial walk ends
// at `limit`.
void start_walk_context(SessionContext& session, const BlockWalkRequest& request, const crdt::TextRef& text,
                        StoryWalkContext& context) {
  context.story = request.story;
  context.source_part = request.source_part;
  context.session_anchor = request.session_anchor;
  context.story_index = session.document.story_index(request.story, text, session.txn);
  context.session_source = request.session_source;
}

void prepare_walk_context(ExportWalker& walker, SessionContext& session, const BlockWalkRequest& request,
                          std::shared_ptr<const StoryProjection> accepted,
                          std::shared_ptr<const StoryProjection> original, const crdt::TextRef& text,
                          std::optional<std::uint32_t> limit, StoryWalkContext& context) {
  // The order matters. The context's story index has to be there for mark_cut, mark_cut takes
  // walk_end as the limit and replaces it with the real end, and collect_duplicate_ids then reads
  // the ids mark_cut left. The flags need both the index and the accepted projection.
  start_walk_context(session, request, text, context);
  context.accepted = std::move(accepted);
  context.original = std::move(original);
  if (limit) {
    context.walk_end = *limit;
    mark_cut(session.txn, context);
  }
  collect_field_result_groups(session.txn, context);
  collect_duplicate_ids(context);
  prepare_source_content(walker, session, context);
  compute_mark_flags(context);
}

// Whether the top-level walk of a whole story projects its paragraphs as it reaches them. A
// story projected whole already is walked from that projection, and one with source content to
// place is projected whole, as placing it reads every paragraph.
bool grows_as_walked(const ExportWalker& walker, const BlockWalkRequest& request, const SessionStory& entry,
                     std::uint32_t limit) {
  // Growing needs a story that can be read in full, as the outline covers it from end to end; one
  // longer than the limit takes the path that can cut it.
  return request.top_level && entry.text && entry.length <= limit &&
         !entry.projections[static_cast<std::size_t>(ProjectionMode::Accepted)] &&
         !holds_source_content(walker, request.session_source.get(), request.story);
}

// The context of a walk whose projections grow as it goes; what it must know of the whole story
// first comes from the story's outline.
void prepare_growing_walk(ExportWalker& walker, SessionContext& session, const BlockWalkRequest& request,
                          const crdt::TextRef& text, StoryWalkContext& context) {
  start_walk_context(session, request, text, context);
  context.outline = std::make_shared<const StoryOutline>(outline_story(session.txn, *context.story_index));
  const bool separate_original =
      walker.options->revision_view != RevisionView::Accepted && !context.outline->revision_free;
  // The blocks the limit still allows, and the one past it that stops the walk.
  const std::uint64_t allowed = walker.max_blocks > walker.blocks_used ? walker.max_blocks - walker.blocks_used : 0;
  // The cap comes before the addition so that a huge allowance cannot wrap where size_t has 64
  // bits; 50 blocks allowed give a first step of 52.
  const std::size_t first_step = static_cast<std::size_t>(std::min<std::uint64_t>(allowed, kWholeStory)) + 2;
  context.growing = std::make_shared<GrowingProjections>(
      session.document, session.txn, request.story, text,
      GrowingProjections::Shape{context.outline->para_ids.size(), context.outline->revision_free}, first_step,
      separate_original);
  context.accepted = context.growing->accepted();
  context.original = context.growing->original();
  // No flags are computed and no source content is placed here: reach_paragraph adds the flags as
  // paragraphs arrive, and grows_as_walked has turned away stories with source content.
  collect_field_result_groups(session.txn, context);
  collect_duplicate_ids(context);
}

// Whether the story has paragraph `index`, projected with its flags once this returns.
bool reach_paragraph(StoryWalkContext& context, std::size_t index) {
  if (!context.growing) return index < context.accepted->paragraphs.size();
  if (!context.growing->reach(index)) return false;
  compute_mark_flags(context);
  return true;
}

// A paragraph whose id occurs more than once, and that no other anchor places, is anchored
// nowhere, with a warning.
void unlocate_duplicate_paragraph(ExportWalker& walker, StoryWalkContext& context, const std::string& para_id) {
  if (!context.duplicate_paragraph_ids.contains(para_id) || context.block_anchor || context.session_anchor) return;
  Anchor unlocated{UnlocatedAnchor{context.story, UnlocatedReason::DuplicateParagraphId}};
  add_diagnostic(walker, DiagnosticCode::AmbiguousIdentity, Severity::Warning, unlocated,
                 "Paragraph id " + para_id + " occurs more than once in story " + context.story +
                     ", so this paragraph and its text have no location of their own.");
  // Kept as the block anchor so that the anchor functions return it for whatever else this
  // paragraph produces.
  context.block_anchor = std::move(unlocated);
}

// Warns of each omitted block of the story that no paragraph took in.
void report_unplaced_omitted_content(ExportWalker& walker, StoryWalkContext& context) {
  for (const auto& key : context.omitted_keys) {
    auto left = context.omitted_content.find(key);
    if (left == context.omitted_content.end()) continue;
    for (auto& element : left->second) {
      add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Warning, std::move(element.anchor),
                     "A " + element.element + " block of story " + context.story + " could not be placed.");
    }
  }
}

}  // namespace

std::vector<PendingBlock> walk_blocks(ExportWalker& walker, SessionContext& session, const BlockWalkRequest& request,
                                      ListState& list_state) {
  std::vector<PendingBlock> result;
  // With an empty target the blocks are not collected in result, so a top-level walk returns an
  // empty list and a nested one returns its blocks to the caller.
  const BlockTarget target = request.top_level ? BlockTarget{} : BlockTarget{&result};

  // Looked up once: the session's records stay in place as it reads more stories.
  const SessionStory& entry = session_story(session, request.story);
  std::uint32_t limit = kWholeStory;
  if (request.top_level) {
    // Clamped to 32 bits before the cast, so an allowance of 5,000,000,000 becomes kWholeStory and
    // not a truncated 705,032,704.
    limit = static_cast<std::uint32_t>(std::min<std::uint64_t>(walker.read_allowance(), kWholeStory));
    walker.note_bounded_read(entry.length);
  } else if (entry.text) {
    // A nested story is not cut: it fits the read allowance whole or the pass stops here, before
    // this walk projects any of it.
    if (!walker.read_fits(entry.length)) {
      walker.stop_oversized();
      return result;
    }
  }

  StoryWalkContext context;
  bool partial = false;
  if (grows_as_walked(walker, request, entry, limit)) {
    prepare_growing_walk(walker, session, request, *entry.text, context);
  } else {
    auto accepted = story_projection(session, request.story, ProjectionMode::Accepted, limit);
    if (!accepted.projection) return missing_story(walker, request);
    partial = accepted.status == ProjectionStatus::Partial;
    auto original = accepted;
    // A story without revisions reads alike in both views: its one projection serves both.
    if (walker.options->revision_view != RevisionView::Accepted && !accepted.projection->revision_free) {
      // After a cut the original takes the same limit as the accepted projection, so that both are
      // read up to the same point.
      original = story_projection(session, request.story, ProjectionMode::Original, partial ? limit : kWholeStory);
      if (!original.projection) return missing_story(walker, request);
    }
    if (!entry.text) return missing_story(walker, request);
    prepare_walk_context(walker, session, request, accepted.projection, original.projection, *entry.text,
                         partial ? std::optional<std::uint32_t>(limit) : std::nullopt, context);
  }

  if (request.top_level) reserve_top_level_blocks(walker, context);

  HeldBlock held;
  const HeldSlot slot{held, target};
  std::uint32_t table_counter = 0;
  const auto& spans = context.story_index->spans;
  const auto& paragraphs = context.accepted->paragraphs;
  std::size_t cursor = 0;
  for (std::size_t i = 0; !walker.stopped && reach_paragraph(context, i); ++i) {
    // Looked up again on each turn, after reach_paragraph, because a growing projection may move
    // its paragraphs in memory.
    const auto& paragraph = paragraphs[i];
    while (cursor < spans.size() && spans[cursor].start < paragraph.range_start) ++cursor;
    while (cursor < spans.size() && spans[cursor].start < paragraph.content_start && !walker.stopped) {
      walk_table_or_control_block(walker, session, context, spans[cursor], request.depth, list_state, table_counter,
                                  slot);
      ++cursor;
    }
    if (walker.stopped) break;
    emit_omitted_content(walker, context, paragraph.para_id, slot);
    // A half-open range of span indexes that stops short of the paragraph mark; the cursor is then
    // moved to its end, so no span is handed out twice.
    ParagraphChunks chunks{cursor, cursor};
    while (chunks.last < spans.size() && spans[chunks.last].start < paragraph.mark_position) ++chunks.last;
    cursor = chunks.last;

    std::optional<ParagraphRef> group;
    if (auto found = context.field_result_blocks.find(paragraph.para_id); found != context.field_result_blocks.end()) {
      group = found->second;
    }
    // Consecutive blocks of one field result share a merge key, the holder's paragraph index. A
    // paragraph outside that group ends it, so the held block goes out before anything of this one
    // is counted.
    if (held.held && !(group && held.held->merge_key == group->first)) release_held_block(walker, target, held);
    if (!count_visit(walker)) break;
    // Set before the duplicate check, which leaves a paragraph with a block anchor alone: a field
    // result is placed by its holder and needs no id of its own.
    if (group) context.block_anchor = provenance_anchor(context, group->first, group->second);
    ++walker.pending_blocks;
    if (!budget_allows(walker)) break;
    unlocate_duplicate_paragraph(walker, context, paragraph.para_id);
    const Anchor anchor = paragraph_anchor(context, paragraph.para_id);
    Block block = walk_paragraph_block(walker, session, context, i, anchor, chunks, request.depth, list_state);
    context.block_anchor.reset();
    if (walker.stopped) break;
    PendingBlock pending{i, std::move(block), std::exchange(walker.pending_diagnostics, {})};
    std::optional<Continuation> continuation;
    if (group) continuation = Continuation{group->first, group->second};
    emit_or_hold_block(walker, context.result_holding_paragraphs, target, held, std::move(pending), continuation);
    emit_section_break(walker, context, i, anchor, slot);
  }

  if (!walker.stopped) {
    // Tables and controls after the last mark precede no paragraph, so the loop above has not
    // reached them. With the last mark at 41 they start at 42; a story without paragraphs is taken
    // from 0.
    const std::uint32_t trailing_start = paragraphs.empty() ? 0 : paragraphs.back().mark_position + 1;
    for (const auto& span : spans) {
      if (span.start < trailing_start) continue;
      if (span.start >= context.walk_end) break;
      walk_table_or_control_block(walker, session, context, span, request.depth, list_state, table_counter, slot);
      if (walker.stopped) {
        release_held_block(walker, target, held);
        break;
      }
    }
  }

  if (partial && !walker.stopped) {
    if (held_group_reaches_beyond_cut(context, held)) {
      // A group with blocks past the cut is dropped instead of released, so that a partial field
      // result is not exported as if it were complete.
      held = HeldBlock{};
    } else {
      release_held_block(walker, target, held);
    }
    walker.stop_oversized();
  }
  // A group ends only when a following block shows it, so the last held block has to be let go
  // after the loops.
  release_held_block(walker, target, held);

  report_unplaced_omitted_content(walker, context);
  if (!request.top_level && !result.empty()) {
    // Late diagnostics, such as those of unplaced content, join the last block. walk_nested_story
    // puts the lists back in block order, so left in the walker they would come ahead of earlier
    // ones.
    auto& last = result.back().block_diagnostics;
    for (auto& diagnostic : walker.pending_diagnostics) last.push_back(std::move(diagnostic));
    walker.pending_diagnostics.clear();
  }
  return result;
}

std::vector<Block> walk_nested_story(ExportWalker& walker, SessionContext& session, const StoryWalkContext& context,
                                     const std::string& story, std::uint64_t depth, ListState& list_state,
                                     const Anchor& anchor) {
  // A story one level past kMaxNestingDepth is replaced by a warning and an empty list, which also
  // bounds the recursion between this method and walk_blocks.
  if (depth + 1 > kMaxNestingDepth) {
    add_diagnostic(walker, DiagnosticCode::UnsupportedContent, Severity::Warning, anchor,
                   "Content nested more than " + std::to_string(kMaxNestingDepth) + " levels deep is not exported.");
    return {};
  }
  // The block anchor in force becomes the nested walk's session anchor, so blocks inside a field
  // result keep the anchor of its holder; without one, the current session anchor is passed down.
  BlockWalkRequest request{story, context.session_source,
                           context.block_anchor ? context.block_anchor : context.session_anchor,
                           context.source_part, depth + 1, false};
  auto pending = walk_blocks(walker, session, request, list_state);
  std::vector<Block> blocks;
  blocks.reserve(pending.size());
  for (auto& record : pending) {
    // Put back in the walker so that the enclosing block collects them with its own when it is
    // wrapped as pending.
    for (auto& diagnostic : record.block_diagnostics) walker.pending_diagnostics.push_back(std::move(diagnostic));
    if (record.block) blocks.push_back(std::move(*record.block));
  }
  return blocks;
}

Block unsupported_embed_block(ExportWalker& walker, const StoryWalkContext& context, const std::string& kind,
                              std::uint32_t position) {
  const auto& paragraphs = context.accepted->paragraphs;
  // The owner is the first paragraph whose mark is at or after the position: with marks at 5 and
  // 12, position 8 belongs to the second and 20, past both, to the last. With no paragraph the id
  // stays empty.
  auto owner = std::lower_bound(paragraphs.begin(), paragraphs.end(), position,
                                [](const ParagraphProjection& p, std::uint32_t at) { return p.mark_position < at; });
  std::string para_id;
  if (owner != paragraphs.end()) {
    para_id = owner->para_id;
  } else if (!paragraphs.empty()) {
    para_id = paragraphs.back().para_id;
  }
  Anchor anchor = paragraph_anchor(context, para_id);
  add_diagnostic(walker, DiagnosticCode::UnsupportedContent, Severity::Warning, anchor,
                 "A " + kind + " block is not represented in the export.");
  return unsupported_block(std::move(anchor), kind);
}

}  // namespace qo::structured
