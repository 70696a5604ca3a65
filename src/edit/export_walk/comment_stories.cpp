/*
 * Merges the comments of the editing document with those of the opened package into one ordered
 * list of story items. `collect_comment_stories` snapshots the editing comments, fixes the order
 * of ids, then builds one item per id, choosing the side to read field by field. Ranges go through
 * two steps: sticky anchors become story positions while the comments are read, and `RangePlacer`
 * later turns those into paragraph ids and text offsets. The placer's caches and held-back
 * diagnostics last for one call, so `raise_deferred` has to run after the loop or those
 * diagnostics are lost.
 */
#include "edit/export_walk/comment_stories.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "edit/export_walk/walk_values.h"
#include "edit/source/source_view.h"
#include "edit/structured/walk/walk_helpers.h"

namespace qo::structured {

namespace {

// One comment as the editing document holds it now. `ranges` has just the anchors that decoded and
// resolved, so it can be shorter than the stored `anchors` array.
struct EditingComment {
  CommentValues values;
  std::vector<ResolvedRange> ranges;
};

// The comments root's comment maps by id; their ranges resolved only when they will be placed.
std::map<std::string, EditingComment> read_editing_comments(const crdt::Txn& txn, bool resolve_ranges) {
  std::map<std::string, EditingComment> comments;
  auto root = txn.root_map("comments");
  // Without a comments root the result is empty, and the export then rests on the package's
  // comments alone.
  if (!root) return comments;
  for (auto& [id, entry] : root->entries(txn)) {
    const auto* map = std::get_if<crdt::MapRef>(&entry);
    // An entry that is not a map is left out, so `comment_order` treats its id as one the editing
    // document does not hold.
    if (map == nullptr) continue;
    EditingComment comment{snapshot_map_values(txn, *map), {}};
    auto anchors = comment.values.find("anchors");
    if (resolve_ranges && anchors != comment.values.end() && anchors->second.if_array() != nullptr) {
      for (const crdt::Any& element : *anchors->second.if_array()) {
        auto decoded = edit::read_anchor(element);
        // An element that does not decode, or whose ends do not resolve, costs the comment that
        // one range; the comment itself is still exported.
        if (!decoded) continue;
        if (auto range = resolve_story_anchor(txn, *decoded)) comment.ranges.push_back(std::move(*range));
      }
    }
    comments.emplace(id, std::move(comment));
  }
  return comments;
}

// The ids in export order, each once: the package's comments that the editing document still
// holds or that no seeded story anchors, in package order, then the editing document's other
// comments in id order. `sources` maps an id to its package comment, the last one of that id.
std::vector<std::string> comment_order(const std::map<std::string, EditingComment>& editing,
                                       const source::SourceRecord* record,
                                       std::unordered_map<std::string, const seed::SourceComment*>& sources) {
  std::vector<std::string> order;
  if (record != nullptr) {
    for (const seed::SourceComment& comment : record->comments) {
      // A package comment whose id is in `seeded_texts` but no longer among the editing comments
      // is dropped here, so it does not come back from the package.
      if (!editing.contains(comment.id) && record->seeded_texts.contains(comment.id)) continue;
      // `insert_or_assign` reports true just for a new id, so a repeated id keeps its first place
      // but takes its last content: ids 1, 2, 1 give the order 1, 2, with 1 pointing at the third
      // comment. The pointers lead into `record->comments`, which must outlive `sources`.
      if (sources.insert_or_assign(comment.id, &comment).second) order.push_back(comment.id);
    }
  }
  std::vector<std::pair<StorySortKey, std::string>> others;
  for (const auto& [id, comment] : editing) {
    (void)comment;
    if (!sources.contains(id))
      others.emplace_back(story_sort_key(static_cast<std::uint8_t>(StoryCategory::Comments), id), id);
  }
  // Compares the sort keys alone; ids with equal keys stay in the string order of the map they
  // came from, which keeps the output repeatable.
  std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& other : others) order.push_back(std::move(other.second));
  return order;
}

// Places comment ranges in the paragraphs of the view's projection, with the story lengths and
// the repeated paragraph ids of each story read once per call.
class RangePlacer {
 public:
  RangePlacer(ExportWalker& walker, SessionContext& session)
      : walker_(walker),
        session_(session),
        mode_(walker.options->revision_view == RevisionView::Original ? ProjectionMode::Original
                                                                       : ProjectionMode::Accepted) {}

  std::optional<Anchor> place(const std::string& comment_id, const ResolvedRange& range) {
    const std::string& story = range.story;
    // The length is checked before the projection is asked for, so an oversized story costs no
    // projection. This diagnostic is raised at once, unlike the one for shared paragraph ids
    // below.
    if (!walker_.read_allowed(story_length(story))) {
      Anchor unlocated{UnlocatedAnchor{story, UnlocatedReason::StoryTooLarge}};
      add_diagnostic(walker_, DiagnosticCode::ProvenanceUnavailable, Severity::Warning, unlocated,
                     "A range of comment " + comment_id + " lies in story " + story +
                         ", which is too large to read within maxBytes, so it has no location.");
      return unlocated;
    }
    auto projection = cached_story_projection(session_, story, mode_);
    // A range is dropped without a diagnostic when there is no paragraph to hold it. The check
    // also guarantees that `start` and `end` below have values, since `position_in_projection`
    // returns none just for an empty list.
    if (projection == nullptr || projection->paragraphs.empty()) return std::nullopt;
    auto start = position_in_projection(projection->paragraphs, range.start);
    auto end = position_in_projection(projection->paragraphs, range.end);
    const auto& repeated = repeated_ids(story, *projection);
    // One shared id at either end is enough to give up the location, because a text position names
    // its paragraph by id alone.
    if (repeated.contains(start->para_id) || repeated.contains(end->para_id)) {
      Anchor unlocated{UnlocatedAnchor{story, UnlocatedReason::DuplicateParagraphId}};
      deferred_.push_back(Diagnostic{DiagnosticCode::AmbiguousIdentity, Severity::Warning, unlocated,
                                     "A range of comment " + comment_id +
                                         " lies in a paragraph whose id another paragraph shares, so it has no "
                                         "location of its own."});
      return unlocated;
    }
    // Read from the projection itself rather than from `mode_`, so the label matches the text in
    // which the offsets were counted.
    const RangeView view = projection->mode == ProjectionMode::Original ? RangeView::Original : RangeView::Accepted;
    return Anchor{TextRange{story, std::move(*start), std::move(*end), view}};
  }

  // Raises the diagnostics held back until every comment was gathered.
  void raise_deferred() {
    for (Diagnostic& diagnostic : deferred_)
      add_diagnostic(walker_, diagnostic.code, diagnostic.severity, std::move(diagnostic.anchor),
                     std::move(diagnostic.message));
    deferred_.clear();
  }

 private:
  // A story without a text counts as length 0, and that answer is cached like the others.
  std::uint64_t story_length(const std::string& story) {
    auto [entry, fresh] = lengths_.try_emplace(story, 0);
    if (fresh) {
      if (auto text = edit::story_map(session_.txn, story)) entry->second = text->len(session_.txn);
    }
    return entry->second;
  }

  // The paragraph ids two or more paragraphs share; paragraphs without an id share "".
  const std::unordered_set<std::string>& repeated_ids(const std::string& story, const StoryProjection& projection) {
    // Keyed by story alone, which works because `mode_` is fixed for the placer's lifetime, so a
    // story is always projected in the same mode.
    auto [entry, fresh] = repeated_.try_emplace(story);
    if (fresh) {
      std::unordered_set<std::string> seen;
      // The first paragraph with an id goes into `seen` and a later one puts the id into the
      // result: A, B, A gives {A}.
      for (const ParagraphProjection& paragraph : projection.paragraphs)
        if (!seen.insert(paragraph.para_id).second) entry->second.insert(paragraph.para_id);
    }
    return entry->second;
  }

  ExportWalker& walker_;
  SessionContext& session_;
  ProjectionMode mode_;
  std::unordered_map<std::string, std::uint64_t> lengths_;
  std::unordered_map<std::string, std::unordered_set<std::string>> repeated_;
  std::vector<Diagnostic> deferred_;
};

// `source_value` is null when there is no package comment. Once the editing side is chosen, a
// missing or empty text means none and the package value is not consulted; a package value is
// passed on as it stands.
std::optional<std::string> comment_text(const CommentFieldSource& side, const std::optional<std::string>* source_value) {
  if (!side.editing) return source_value != nullptr ? *source_value : std::nullopt;
  auto text = any_as_text(side.value);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// A text or an array on the editing side wins. With no value there, or one of another kind, the
// package's content is used even though the field belongs to the editing side, and without a
// package comment the body is empty.
CommentBody chosen_comment_body(const CommentFieldSource& side, const seed::SourceComment* source) {
  if (side.editing && side.value != nullptr) {
    if (const crdt::AnyText* text = side.value->if_text()) return CommentBodyText{text->str()};
    if (const crdt::AnyArray* values = side.value->if_array())
      return CommentBodyValues{std::vector<crdt::Any>(values->begin(), values->end())};
  }
  if (source != nullptr) return CommentBodyBlocks{source->content};
  return NoCommentBody{};
}

}  // namespace

std::optional<ResolvedRange> resolve_story_anchor(const crdt::Txn& txn, const edit::DecodedAnchor& anchor) {
  auto text = edit::story_map(txn, anchor.story);
  if (!text) return std::nullopt;
  auto start = txn.resolve_sticky(anchor.start);
  auto end = txn.resolve_sticky(anchor.end);
  // Both ends must lie in the very text the anchor names; an index into another text would be a
  // meaningless number in this story.
  if (!start || !end || start->first != *text || end->first != *text) return std::nullopt;
  return ResolvedRange{anchor.story, start->second, end->second};
}

// Both searches are binary, so paragraphs must be sorted by `mark_position` and segments by
// `story_start`. With marks at 5 and 12, position 5 belongs to the first paragraph, 6 to the
// second, and 20 falls back to the last one, clamped to 12.
std::optional<TextPosition> position_in_projection(std::span<const ParagraphProjection> paragraphs,
                                                   std::uint32_t position) {
  if (paragraphs.empty()) return std::nullopt;
  auto holder = std::lower_bound(paragraphs.begin(), paragraphs.end(), position,
                                 [](const ParagraphProjection& p, std::uint32_t at) { return p.mark_position < at; });
  const ParagraphProjection& paragraph = holder == paragraphs.end() ? paragraphs.back() : *holder;
  const std::uint32_t at = std::min(position, paragraph.mark_position);
  const auto& segments = paragraph.segments;
  auto after = std::upper_bound(segments.begin(), segments.end(), at,
                                [](std::uint32_t p, const ProjectionSegment& s) { return p < s.story_start; });
  std::uint32_t offset = 0;
  if (after != segments.begin()) {
    const ProjectionSegment& segment = *std::prev(after);
    // The last segment starting at or before the position decides, and `min` stops at its end.
    // Take segments at story 0 (length 3, text 0) and story 8 (length 4, text 3): position 10
    // gives 3 + 2 = 5, while 5, in the gap, gives 0 + 3 = 3. Before the first segment the offset
    // stays 0.
    offset = segment.start + std::min(segment.length, at - segment.story_start);
  }
  return TextPosition{paragraph.para_id, offset};
}

CommentFieldSource comment_field(const CommentValues* editing, const seed::SourceComment* source,
                                 const source::SourceRecord* record, std::string_view comment_id,
                                 std::string_view name) {
  if (editing == nullptr) return {};
  const bool written = source == nullptr || (record != nullptr && record->comment_writes != nullptr &&
                                             record->comment_writes->written(comment_id, name));
  if (!written) return {};
  auto found = editing->find(std::string(name));
  // A written field with no value still reports the editing side, with null, so a removed value is
  // not mistaken for an unwritten one. The pointer leads into `editing`, which must outlive the
  // result.
  return {true, found != editing->end() ? &found->second : nullptr};
}

std::vector<StoryItem> collect_comment_stories(ExportWalker& walker, SessionContext& session,
                                               const std::set<StoryCategory>& requested) {
  // Without this the items are still built and their ids registered; just the resolving and
  // placing of ranges is skipped.
  const bool place_ranges = requested.contains(StoryCategory::Comments);
  const source::SourceRecord* record = walker.source_view.get();
  // Has to live through the whole loop: `e`, `values` and the results of `field` point into it.
  const auto editing = read_editing_comments(session.txn, place_ranges);
  std::unordered_map<std::string, const seed::SourceComment*> sources;
  const std::vector<std::string> order = comment_order(editing, record, sources);

  RangePlacer placer(walker, session);
  std::vector<StoryItem> items;
  items.reserve(order.size());
  for (const std::string& id : order) {
    auto found_editing = editing.find(id);
    const EditingComment* e = found_editing != editing.end() ? &found_editing->second : nullptr;
    auto found_source = sources.find(id);
    const seed::SourceComment* s = found_source != sources.end() ? found_source->second : nullptr;
    const CommentValues* values = e != nullptr ? &e->values : nullptr;
    auto field = [&](std::string_view name) { return comment_field(values, s, record, id, name); };

    CommentMetadata comment;
    comment.id = id;
    if (e != nullptr && place_ranges) {
      for (const ResolvedRange& range : e->ranges)
        if (auto anchor = placer.place(id, range)) comment.anchors.push_back(std::move(*anchor));
    }
    comment.author = comment_text(field("author"), s != nullptr ? &s->author : nullptr);
    comment.date = comment_text(field("date"), s != nullptr ? &s->date : nullptr);
    comment.parent_id = comment_text(field("parentId"), s != nullptr ? &s->parent_id : nullptr);
    if (const CommentFieldSource done = field("done"); done.editing) {
      // An editing value that is missing or not a boolean counts as unresolved, with no fallback
      // to the package's flag.
      comment.resolved = done.value != nullptr && done.value->is(crdt::Any::Kind::Boolean) && done.value->as_boolean();
    } else {
      comment.resolved = s != nullptr && s->done;
    }
    CommentBody body = chosen_comment_body(field("body"), s);
    walker.comment_story_ids.insert(id);

    ExportStory story;
    story.story = "comment:" + id;
    story.kind = StoryKind::Comment;
    // A comment known to the editing document alone has no package part to name.
    if (s != nullptr) story.part = "word/comments.xml";
    story.comment = std::move(comment);
    items.push_back(StoryItem{std::move(story), std::move(body)});
  }
  placer.raise_deferred();
  return items;
}

}  // namespace qo::structured
