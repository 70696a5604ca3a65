#pragma once
// A story read as paragraphs in one state of its tracked changes: the accepted reading drops
// deleted content, the original reading inserted content. Each paragraph keeps its visible text
// (an inline object stands as U+FFFC), the map from that text back to story positions, its
// objects, the story ranges its tracked changes touch, its mark's attributes and its style in
// that state.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edit/core/editing_doc.h"
#include "edit/core/story_index.h"
#include "edit/crdt/any.h"
#include "edit/crdt/doc.h"
#include "edit/export_walk/walk_values.h"

namespace qo::source {
struct SourceRecord;
}

namespace qo::structured {

enum class ProjectionMode : std::uint8_t { Accepted, Original };
enum class ObjectKind : std::uint8_t { Break, Image, Control, NoteReference, Field, Other };
enum class ProjectionStatus : std::uint8_t { Partial, Complete, Unavailable };

struct ObjectPosition {
  std::uint32_t position = 0;  // in the paragraph's text
  ObjectKind kind = ObjectKind::Other;
};

struct ProjectionSegment {
  std::uint32_t start = 0;  // in the paragraph's text
  std::uint32_t story_start = 0;
  std::uint32_t length = 0;
  bool revised = false;
  bool object = false;
};

// An embed of the paragraph's range, kept or not: its `_kind` ("" when absent), its map and its
// story position.
struct ProjectedObject {
  std::string kind;
  std::optional<crdt::MapRef> map;
  std::uint32_t position = 0;
};

struct ParagraphProjection {
  std::string para_id;
  std::string text;                 // UTF-8
  std::uint32_t text_length = 0;    // in UTF-16 code units
  std::vector<ObjectPosition> object_positions;
  std::vector<ProjectionSegment> segments;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> revised_ranges;  // story [start, end)
  std::vector<ProjectedObject> objects;
  std::optional<std::string> style_id;
  BorrowedEntries attributes;  // the mark's plain entries without `_kind` and `paraId`
  bool mark_tracked = false;
  std::uint32_t range_start = 0;
  std::uint32_t content_start = 0;
  std::uint32_t mark_position = 0;
  bool run_formatting_changed = false;

  // The story position of the text offset `offset` (binary search over the segments); the mark
  // position at or past the end of the text.
  std::uint32_t story_position(std::uint32_t offset) const;
  // The first text offset whose story position is at or after `position`.
  std::uint32_t text_offset(std::uint32_t position) const;
};

struct StoryProjection {
  std::string story;
  std::vector<ParagraphProjection> paragraphs;
  ProjectionMode mode = ProjectionMode::Accepted;
  bool complete = true;
  // No content is inserted or deleted and no paragraph's formatting changed, so the accepted and
  // the original readings hold the same paragraphs.
  bool revision_free = true;
};

// True for "table", "blockSdt", "pageBreak" and "columnBreak".
bool is_block_embed_kind(std::string_view kind);
ObjectKind object_kind_of(std::string_view kind);
// Whether a span's "ins" and "del" attributes are present and not null, as (inserted, deleted),
// from one pass over the attributes: every span of a story is asked. The projections and the
// story outline share it, so both find a story revision-free alike.
std::pair<bool, bool> tracked_marks(const crdt::AnyMap& attributes);

// The "pStyle" attribute when it is text.
std::optional<std::string> paragraph_style_attribute(const BorrowedEntries& attributes);

bool has_tracked_run_formatting(const source::SourceRecord* source, const std::string& story,
                                const std::string& para_id);

// Whether `key` differs between the current properties and the previous ones.
bool property_changed(const crdt::AnyMap* current, const crdt::AnyMap* previous, std::string_view key);

// Projects one story's paragraphs in order, as many at a time as asked: a walk that stops early
// has projected only the paragraphs it reached. Spans past `limit` are not read, and a
// projection that stops there is marked incomplete.
class StoryProjector {
 public:
  StoryProjector(edit::EditingDoc& document, const crdt::Txn& txn, const std::string& story,
                 const crdt::TextRef& text, ProjectionMode mode, std::uint32_t limit);

  // Adds paragraphs to `projection` until it holds `count` or the story ends.
  void extend(StoryProjection& projection, std::size_t count);
  bool finished() const { return finished_; }
  // The paragraphs of the whole story.
  std::size_t paragraph_count() const;

 private:
  void project_span(StoryProjection& projection, const edit::StorySpan& span);

  const crdt::Txn& txn_;
  std::string story_;
  std::shared_ptr<const edit::StoryIndex> index_;
  std::shared_ptr<const source::SourceRecord> source_;
  ProjectionMode mode_;
  std::uint32_t limit_;
  std::size_t cursor_ = 0;
  ParagraphProjection paragraph_;  // the paragraph whose mark is not reached yet
  std::uint32_t projected_ = 0;    // its text length so far
  bool finished_ = false;
};

struct SessionContext;
struct SessionStory;

// The whole story in `mode`, projected at most once per session; none when the story is absent.
std::shared_ptr<const StoryProjection> cached_story_projection(SessionContext& session, const std::string& story,
                                                               ProjectionMode mode);
// The same for the story's record in the session, looked up already.
std::shared_ptr<const StoryProjection> cached_story_projection(SessionContext& session, SessionStory& entry,
                                                               const std::string& story, ProjectionMode mode);
// Drops the session's projections of `story` and the document's index of it, as a table does
// with its cells' once it is walked: a later read builds them again, and a caller still holding
// one keeps it.
void forget_story_projections(SessionContext& session, const std::string& story);

struct ProjectionResult {
  std::shared_ptr<const StoryProjection> projection;
  ProjectionStatus status = ProjectionStatus::Unavailable;
};
// The story cut at `limit` unless it is cached already or fits; a cut projection is not cached.
ProjectionResult story_projection(SessionContext& session, const std::string& story, ProjectionMode mode,
                                  std::uint32_t limit);

}  // namespace qo::structured
