#pragma once
// The read handle of one walk (an editing document, one read transaction on it and the
// projections read through it), the record of a seeded session, the list counters of one
// top-level story, and the walk of one story through the block walker.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/json/value.h"
#include "edit/core/editing_doc.h"
#include "edit/core/story_seed_error.h"
#include "edit/core/list_markers.h"
#include "edit/crdt/doc.h"
#include "edit/export_walk/export_walker.h"
#include "edit/export_walk/story_projection.h"
#include "edit/seed/seeder.h"

namespace qo::structured {

// What a session has read of one story: its text, absent when the document lacks the story, the
// text's length, and its whole-story projections by mode, each made at most once.
struct SessionStory {
  std::optional<crdt::TextRef> text;
  std::uint32_t length = 0;
  std::array<std::shared_ptr<const StoryProjection>, 2> projections;  // by ProjectionMode
};

struct SessionContext {
  SessionContext(edit::EditingDoc& editing) : document(editing), txn(editing.doc().read()) {}
  SessionContext(const SessionContext&) = delete;
  SessionContext& operator=(const SessionContext&) = delete;

  edit::EditingDoc& document;
  crdt::ReadTxn txn;
  // The stories read so far by key; the document is not written while the session reads it.
  std::unordered_map<std::string, SessionStory> stories;
};

// The session's record of `story`, looked up in the document on first use.
SessionStory& session_story(SessionContext& session, const std::string& story);

using OmittedBlockAnchors = std::unordered_map<std::string, std::vector<std::optional<Anchor>>>;

// A session seeded into a pooled editing document: the document, the omitted-content records of
// its seeded stories (positions resolved in that document) and the omitted-block anchors that
// the caller supplies.
struct StorySession {
  std::shared_ptr<edit::EditingDoc> session_document;
  seed::SeedTables omitted_source;
  OmittedBlockAnchors omitted_block_anchors;
};

// The running list counters of one top-level story, shared by the walks nested in it.
struct ListState {
  edit::ListCounterState counters;
};

// Fresh counters over the source view's numbering definitions, when the walker has a source view.
ListState make_list_state(const ExportWalker& walker);

// Seeds `blocks` under `story` into the pool document of the walker's current session depth.
std::expected<std::shared_ptr<StorySession>, edit::StorySeedError> seed_story_session(
    ExportWalker& walker, const std::string& story, std::span<const json::Value> blocks);

// Walks one story at the top level into the content's current story.
void walk_story(ExportWalker& walker, SessionContext& session, const std::string& story,
                std::shared_ptr<const StorySession> session_source, std::optional<Anchor> anchor_override,
                std::optional<std::string> source_part);

}  // namespace qo::structured
