/*
 * Turns a story's spans into paragraphs under one reading of its tracked changes. The projector
 * gathers spans into a pending paragraph until a mark completes it, so content after the last mark
 * does not reach the projection. Kept content becomes segments, which the two position lookups
 * search to go between text offsets and story positions. Whole projections are kept per mode in
 * the session's entry for the story and shared by pointer, while one made under a limit is built
 * again on each call.
 */
#include "edit/export_walk/story_projection.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "edit/core/story_index.h"
#include "edit/export_walk/walk_session.h"
#include "edit/export_walk/walk_values.h"
#include "edit/export_walk/source_access.h"

namespace qo::structured {

namespace {

constexpr std::uint32_t kNoLimit = std::numeric_limits<std::uint32_t>::max();
constexpr const char* kObjectReplacement = "\xEF\xBF\xBC";  // U+FFFC

bool chunk_has(const crdt::AnyMap& attributes, std::string_view key) {
  const auto* value = attributes.find(key);
  return value != nullptr && !value->is_null();
}

// Spans arrive in story order, so only the last range can touch the new one. After [4, 7), a span
// of 3 at 7 gives [4, 10), while one at 8 starts a new range.
void add_revised_range(ParagraphProjection& paragraph, std::uint32_t start, std::uint32_t length) {
  auto& ranges = paragraph.revised_ranges;
  if (!ranges.empty() && ranges.back().second == start) {
    ranges.back().second = start + length;
  } else {
    ranges.emplace_back(start, start + length);
  }
}

// Only the first recorded change is read. Without a map of previous formatting the style is taken
// as unchanged and the current one is returned; an empty map means there was no style before. In a
// filled map `styleId` is tried only when `pStyle` is missing, not when it is there but is not
// text.
std::optional<std::string> original_style_id(const BorrowedEntries& attributes) {
  const auto* changes = attributes.find("pPrChange");
  const auto* list = changes != nullptr ? changes->if_array() : nullptr;
  const crdt::AnyMap* first = list != nullptr && !list->empty() ? (*list)[0].if_map() : nullptr;
  const auto* previous_value = first != nullptr && !first->empty() ? first->find("previousFormatting") : nullptr;
  const auto* previous = previous_value != nullptr ? previous_value->if_map() : nullptr;
  if (previous == nullptr) return paragraph_style_attribute(attributes);
  if (previous->empty()) return std::nullopt;
  const auto* style = previous->find("pStyle");
  if (style == nullptr) style = previous->find("styleId");
  if (style != nullptr && style->if_text() != nullptr) return style->if_text()->str();
  return std::nullopt;
}

// One boundary with a non-empty change list is enough; elements of another shape are passed over.
bool has_run_boundary_changes(const BorrowedEntries& attributes) {
  const auto* boundaries = attributes.find("_originalRunBoundaries");
  const auto* list = boundaries != nullptr ? boundaries->if_array() : nullptr;
  if (list == nullptr) return false;
  return std::ranges::any_of(*list, [](const crdt::Any& element) {
    const auto* map = element.if_map();
    const auto* changes = map != nullptr ? map->find("propertyChanges") : nullptr;
    return changes != nullptr && changes->if_array() != nullptr && !changes->if_array()->empty();
  });
}

void finish_paragraph(const crdt::Txn& txn, const crdt::MapRef& mark, const crdt::AnyMap& mark_attributes,
                      const source::SourceRecord* source, const std::string& story, ProjectionMode mode,
                      ParagraphProjection& paragraph) {
  const crdt::Any* para_id = mark.find_plain(txn, "paraId");
  paragraph.para_id = para_id != nullptr && para_id->if_text() != nullptr ? *para_id->if_text() : std::string();
  // Filled before the rest, because the tracked state, the style and the run formatting below are
  // all read from these attributes.
  paragraph.attributes = borrow_map_values(txn, mark, "_kind", "paraId");
  // A mark can be tracked by its span's attributes or by entries in the mark's own map, and either
  // is enough.
  paragraph.mark_tracked = chunk_has(mark_attributes, "ins") || chunk_has(mark_attributes, "del") ||
                           is_present(paragraph.attributes.find("pPrIns")) ||
                           is_present(paragraph.attributes.find("pPrDel"));
  paragraph.style_id = mode == ProjectionMode::Accepted ? paragraph_style_attribute(paragraph.attributes)
                                                        : original_style_id(paragraph.attributes);
  paragraph.run_formatting_changed = has_run_boundary_changes(paragraph.attributes) ||
                                     has_tracked_run_formatting(source, story, paragraph.para_id);
}

}  // namespace

// Takes the last segment starting at or before the offset. With segments at text 0, story 10,
// length 5 and text 5, story 20, length 3, offset 6 gives 21. Offset 5 gives 20, beyond the
// dropped content between them, and offset 8 gives the mark.
std::uint32_t ParagraphProjection::story_position(std::uint32_t offset) const {
  auto after = std::upper_bound(segments.begin(), segments.end(), offset,
                                [](std::uint32_t value, const ProjectionSegment& s) { return value < s.start; });
  if (after == segments.begin()) return mark_position;
  const auto& segment = *std::prev(after);
  if (offset - segment.start < segment.length) return segment.story_start + (offset - segment.start);
  return after == segments.end() ? mark_position : after->story_start;
}

// The search runs on story starts, which rise along with the text starts. For segments at text 0,
// story 10, length 5 and text 5, story 20, length 3, story 12 gives 2, and story 17, in dropped
// content, gives 5. A position before the first segment gives 0, one past the last the end of the
// text.
std::uint32_t ParagraphProjection::text_offset(std::uint32_t position) const {
  auto after = std::upper_bound(segments.begin(), segments.end(), position,
                                [](std::uint32_t value, const ProjectionSegment& s) { return value < s.story_start; });
  if (after == segments.begin()) return 0;
  const auto& segment = *std::prev(after);
  if (position - segment.story_start < segment.length) return segment.start + (position - segment.story_start);
  return segment.start + segment.length;
}

bool is_block_embed_kind(std::string_view kind) {
  return kind == "table" || kind == "blockSdt" || kind == "pageBreak" || kind == "columnBreak";
}

std::pair<bool, bool> tracked_marks(const crdt::AnyMap& attributes) {
  bool inserted = false;
  bool deleted = false;
  for (const auto& entry : attributes.entries()) {
    const std::string_view key = entry.key;
    if (key == "ins") inserted = !entry.value.is_null();
    else if (key == "del") deleted = !entry.value.is_null();
  }
  return {inserted, deleted};
}

// Block kinds met after a paragraph's content has begun, such as a table or a page break, fall to
// `Other`.
ObjectKind object_kind_of(std::string_view kind) {
  if (kind == "break") return ObjectKind::Break;
  if (kind == "image") return ObjectKind::Image;
  if (kind == "sdt") return ObjectKind::Control;
  if (kind == "noteRef") return ObjectKind::NoteReference;
  if (kind == "field") return ObjectKind::Field;
  return ObjectKind::Other;
}

// Shares ownership of the index and the source record, so both stay alive if others let go of
// them. The transaction is held by reference and must outlive the projector.
StoryProjector::StoryProjector(edit::EditingDoc& document, const crdt::Txn& txn, const std::string& story,
                               const crdt::TextRef& text, ProjectionMode mode, std::uint32_t limit)
    : txn_(txn),
      story_(story),
      index_(document.story_index(story, text, txn)),
      source_(source_record(document)),
      mode_(mode),
      limit_(limit) {}

std::size_t StoryProjector::paragraph_count() const {
  return static_cast<std::size_t>(std::ranges::count_if(index_->spans, [](const edit::StorySpan& span) {
    return std::holds_alternative<edit::span_content::Pilcrow>(span.content);
  }));
}

// Resumes at `cursor_` with the pending paragraph as the last call left it, so successive calls
// must pass the same projection. `count` is a total: with 3 paragraphs held, a count of 5 adds at
// most 2.
void StoryProjector::extend(StoryProjection& projection, std::size_t count) {
  const auto& spans = index_->spans;
  for (; cursor_ < spans.size() && projection.paragraphs.size() < count; ++cursor_) {
    const auto& span = spans[cursor_];
    // Added in 64 bits so that the sum cannot wrap round and pass the test. A span is not read in
    // part: at limit 100, one from 95 to 103 stops the projection. Moving the cursor to the end
    // makes the stop final, and the pending paragraph is not added.
    if (static_cast<std::uint64_t>(span.start) + span.len > limit_) {
      projection.complete = false;
      cursor_ = spans.size();
      break;
    }
    project_span(projection, span);
  }
  finished_ = cursor_ >= spans.size();
}

void StoryProjector::project_span(StoryProjection& projection, const edit::StorySpan& span) {
  ParagraphProjection& paragraph = paragraph_;
  const auto [inserted, deleted] = tracked_marks(span.attributes);
  const bool revised = inserted || deleted;
  if (revised) projection.revision_free = false;
  // Content that is both inserted and deleted is dropped in either reading.
  const bool dropped = mode_ == ProjectionMode::Accepted ? deleted : inserted;
  if (const auto* run = std::get_if<edit::span_content::Text>(&span.content)) {
    // Noted before dropped content leaves, so the ranges cover it as well and come out alike in
    // both readings.
    if (revised) add_revised_range(paragraph, span.start, span.len);
    if (dropped) return;
    paragraph.text += run->text;
    auto& segments = paragraph.segments;
    // A run joins the last segment only if it follows it in both the text and the story and has
    // the same tracked state, since one offset must map the whole segment. A run at story 20 after
    // a segment ending at 15 starts a new one.
    if (!segments.empty() && !segments.back().object && segments.back().revised == revised &&
        segments.back().start + segments.back().length == projected_ &&
        segments.back().story_start + segments.back().length == span.start) {
      segments.back().length += span.len;
    } else {
      segments.push_back({projected_, span.start, span.len, revised, false});
    }
    projected_ += span.len;
  } else if (const auto* embed = std::get_if<edit::span_content::Embed>(&span.content)) {
    std::string kind = embed->map ? edit::map_string(txn_, *embed->map, "_kind").value_or("") : "";
    // A block embed that opens the paragraph adds no text and no object; it only moves the content
    // start, while `range_start` stays before it. This comes ahead of the test for dropped
    // content, so a deleted block moves the start too.
    if (span.start == paragraph.content_start && is_block_embed_kind(kind)) {
      paragraph.content_start = span.start + span.len;
      return;
    }
    paragraph.objects.push_back({kind, embed->map, span.start});
    if (revised) add_revised_range(paragraph, span.start, 1);
    if (dropped) return;
    paragraph.object_positions.push_back({projected_, object_kind_of(kind)});
    paragraph.text += kObjectReplacement;
    paragraph.segments.push_back({projected_, span.start, 1, revised, true});
    // The replacement character takes three bytes in `text` but is one UTF-16 unit, and offsets
    // count units.
    projected_ += 1;
  } else {
    const auto& mark = std::get<edit::span_content::Pilcrow>(span.content);
    paragraph.text_length = projected_;
    paragraph.mark_position = span.start;
    finish_paragraph(txn_, mark.map, span.attributes, source_.get(), story_, mode_, paragraph);
    if (paragraph.attributes.find("pPrChange") != nullptr) projection.revision_free = false;
    projection.paragraphs.push_back(std::move(paragraph));
    // A moved-from paragraph has no guaranteed contents, so a fresh one takes its place before the
    // next span. Its range starts just after the mark, and its text offsets start again at 0.
    paragraph = ParagraphProjection{};
    paragraph.range_start = paragraph.content_start = span.start + span.len;
    projected_ = 0;
  }
}

namespace {

StoryProjection project_story_text(edit::EditingDoc& document, const crdt::Txn& txn, const std::string& story,
                                   const crdt::TextRef& text, ProjectionMode mode, std::uint32_t limit) {
  StoryProjector projector(document, txn, story, text, mode, limit);
  StoryProjection projection{story, {}, mode, true};
  // One paragraph per mark: room for them all, so the projections are not moved as they come.
  projection.paragraphs.reserve(projector.paragraph_count());
  projector.extend(projection, std::numeric_limits<std::size_t>::max());
  return projection;
}

}  // namespace

std::optional<std::string> paragraph_style_attribute(const BorrowedEntries& attributes) {
  const auto* style = attributes.find("pStyle");
  if (style != nullptr && style->if_text() != nullptr) return style->if_text()->str();
  return std::nullopt;
}

bool has_tracked_run_formatting(const source::SourceRecord* source, const std::string& story,
                                const std::string& para_id) {
  return lists_tracked_run_formatting(source, story, para_id);
}

// A null map acts as an empty one. When neither side counts as present there is no change, even if
// the stored entries differ; values are compared only when both are present.
bool property_changed(const crdt::AnyMap* current, const crdt::AnyMap* previous, std::string_view key) {
  const crdt::Any* now = current != nullptr ? current->find(key) : nullptr;
  const crdt::Any* before = previous != nullptr ? previous->find(key) : nullptr;
  if (before == nullptr) return is_present(now);
  const bool now_present = is_present(now);
  const bool before_present = is_present(before);
  if (now_present != before_present) return true;
  return now_present && !(*now == *before);
}

std::shared_ptr<const StoryProjection> cached_story_projection(SessionContext& session, SessionStory& entry,
                                                               const std::string& story, ProjectionMode mode) {
  if (!entry.text) return nullptr;
  // The mode's number picks the slot, so a new mode also needs room in `projections`.
  auto& cached = entry.projections[static_cast<std::size_t>(mode)];
  if (!cached) {
    cached = std::make_shared<const StoryProjection>(
        project_story_text(session.document, session.txn, story, *entry.text, mode, kNoLimit));
  }
  return cached;
}

std::shared_ptr<const StoryProjection> cached_story_projection(SessionContext& session, const std::string& story,
                                                               ProjectionMode mode) {
  return cached_story_projection(session, session_story(session, story), story, mode);
}

void forget_story_projections(SessionContext& session, const std::string& story) {
  // Looked up without creating an entry. The document's index is dropped even when the session
  // does not know the story.
  if (auto found = session.stories.find(story); found != session.stories.end()) found->second.projections = {};
  session.document.forget_story_index(story);
}

ProjectionResult story_projection(SessionContext& session, const std::string& story, ProjectionMode mode,
                                  std::uint32_t limit) {
  SessionStory& entry = session_story(session, story);
  // The default result carries the status `Unavailable` and no projection.
  if (!entry.text) return {};
  const auto& cached = entry.projections[static_cast<std::size_t>(mode)];
  // The limit bounds the work rather than the answer, so a whole projection already cached is
  // returned even if it is longer. At limit 500 a story of length 400 is projected whole and
  // cached; one of length 600, not cached yet, is projected under the limit.
  if (cached || entry.length <= limit) {
    return {cached_story_projection(session, entry, story, mode), ProjectionStatus::Complete};
  }
  auto cut = project_story_text(session.document, session.txn, story, *entry.text, mode, limit);
  const auto status = cut.complete ? ProjectionStatus::Complete : ProjectionStatus::Partial;
  return {std::make_shared<const StoryProjection>(std::move(cut)), status};
}

}  // namespace qo::structured
