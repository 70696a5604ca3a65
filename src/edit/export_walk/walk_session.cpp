/*
 * Reads stories of an editing document for a walk, and seeds block content given as JSON into a
 * document of its own so that it can be walked too. Story records are kept in the session, so the
 * document is asked for a story's text once. Seeding runs in a fixed order: collect the story
 * records, create their stories empty, turn the records into chunks, write all chunks together,
 * then resolve anchors against the written document. Each top-level walk starts with fresh list
 * counters, which the blocks it walks share.
 */
#include "edit/export_walk/walk_session.h"

#include <utility>

#include "edit/core/content_control_block.h"
#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/source_access.h"
#include "edit/seed/block_walk.h"
#include "edit/seed/seed_anchors.h"
#include "edit/seed/story_chunks.h"

namespace qo::structured {

SessionStory& session_story(SessionContext& session, const std::string& story) {
  // A record is kept even when the document lacks the story: its text stays absent and its length
  // 0, and later calls return it without another lookup.
  auto [found, inserted] = session.stories.try_emplace(story);
  if (inserted) {
    if (auto text = edit::story_map(session.txn, story)) {
      found->second.text = *text;
      found->second.length = text->len(session.txn);
    }
  }
  return found->second;
}

ListState make_list_state(const ExportWalker& walker) {
  auto numbering = numbering_of(walker.source_view);
  return numbering ? ListState{edit::ListCounterState(std::move(numbering))} : ListState{};
}

std::expected<std::shared_ptr<StorySession>, edit::StorySeedError> seed_story_session(
    ExportWalker& walker, const std::string& story, std::span<const json::Value> blocks) {
  // The session depth indexes the pool, so the pool must hold one document more than the depth: an
  // empty pool at depth 2 grows to three. Sessions at different depths thus never share a
  // document.
  while (walker.session_pool.size() <= walker.session_depth) {
    walker.session_pool.push_back(std::make_shared<edit::EditingDoc>());
  }
  std::shared_ptr<edit::EditingDoc> document = walker.session_pool[walker.session_depth];
  seed::Seeder seeder(seeding_styles_of(walker.source_view.get()));
  seeder.values = &document->doc().value_arena();  // the records go to this document alone
  seed::seed_block(seeder, story, blocks, seed::SeedBlockOptions{});

  // The keys are copied out because the loop below moves the records away, and the stories must
  // exist before their chunks are written.
  std::vector<std::string> keys;
  keys.reserve(seeder.story_records.size());
  for (const auto& record : seeder.story_records) keys.push_back(record.key);
  if (auto created = document->insert_stories(keys, edit::EditingDoc::StoryStart::Empty); !created)
    return std::unexpected(edit::StorySeedError{std::move(created.error())});
  seed::SharedAttributes attributes;  // borrowed by the operations until they are written
  std::vector<std::pair<std::string, edit::ChunkList>> written;
  written.reserve(seeder.story_records.size());
  for (auto& record : seeder.story_records) {
    // The session names no font: the chunks gather none.
    auto chunks = seed::build_story_chunks(std::move(record), &document->doc().value_arena(), seed::FontNames::Skip,
                                           &attributes);
    if (!chunks) return std::unexpected(edit::StorySeedError{chunks.error()});
    written.emplace_back(std::move(chunks->story_key), std::move(chunks->operations));
  }
  if (auto wrote = edit::write_content_control_block(*document, std::move(written), edit::EditOrigin::Local); !wrote) {
    return std::unexpected(edit::StorySeedError{std::move(wrote.error())});
  }
  // This comes after the write because the positions are looked up in the seeded text.
  seed::resolve_seed_anchors(seeder.seed_tables, *document);
  auto session = std::make_shared<StorySession>();
  session->session_document = std::move(document);
  session->omitted_source = std::move(seeder.seed_tables);
  return session;
}

void walk_story(ExportWalker& walker, SessionContext& session, const std::string& story,
                std::shared_ptr<const StorySession> session_source, std::optional<Anchor> anchor_override,
                std::optional<std::string> source_part) {
  ListState list_state = make_list_state(walker);
  BlockWalkRequest request{story, std::move(session_source), std::move(anchor_override), std::move(source_part), 0,
                           true};
  walk_blocks(walker, session, request, list_state);
  // A stopped walk leaves its pending diagnostics unflushed.
  if (!walker.pending_diagnostics.empty() && !walker.stopped) flush_story_diagnostics(walker);
}

}  // namespace qo::structured
