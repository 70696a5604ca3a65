/*
 * Checks that markers and breaks given as story offsets receive sticky positions tied to items of
 * the document. A story is first written into a real document, because the anchors are taken from
 * what it holds. Resolving then fills the positions in place and builds indexes by story, and it
 * can be repeated after the tables change.
 */
#include "edit/seed/seed_anchors.h"

#include <gtest/gtest.h>

#include "edit/core/content_control_block.h"
#include "edit/seed/story_chunks.h"

namespace {

using namespace qo::seed;
namespace crdt = qo::crdt;
namespace edit = qo::edit;

MarkerRecord marker_at(std::string story, std::uint32_t offset, MarkerPlacement placement = Unplaced{}) {
  MarkerRecord marker;
  marker.placement = placement;
  marker.position.story_key = std::move(story);
  marker.position.offset = offset;
  return marker;
}

TEST(SeedAnchors, ResolvesWrittenPositions) {
  edit::EditingDoc doc;
  const std::vector<std::string> stories = {"body"};
  ASSERT_TRUE(doc.insert_stories(stories, edit::EditingDoc::StoryStart::Empty));
  StoryRecord record;
  record.key = "body";
  // Five characters and a pilcrow of length 1 make the story 6 long, so 5 is the last offset that
  // has an item.
  record.items = {text_item("hello", {}, std::nullopt), embed_item("pilcrow", {}, {}, std::nullopt, 1)};
  auto chunks = build_story_chunks(record);
  ASSERT_TRUE(chunks);
  std::vector<std::pair<std::string, edit::ChunkList>> written;
  written.emplace_back("body", std::move(chunks->operations));
  ASSERT_TRUE(edit::write_content_control_block(doc, std::move(written), edit::EditOrigin::Local));

  SeedTables tables;
  tables.markers = {marker_at("body", 0), marker_at("body", 2, PlacedAtBreak{1}), marker_at("body", 2),
                    marker_at("body", 6), marker_at("notes", 0)};
  tables.break_positions = {{{std::nullopt, "body", 5}, "p"}, {{std::nullopt, "body", 0}, "p"}};
  resolve_seed_anchors(tables, doc);

  const auto& start = tables.markers[0].position.sticky;
  const auto& inside = tables.markers[1].position.sticky;
  ASSERT_TRUE(start && inside);
  const auto start_id = std::get<crdt::ItemId>(start->scope);
  const auto inside_id = std::get<crdt::ItemId>(inside->scope);
  EXPECT_EQ(inside_id.client, start_id.client);
  // Both anchors lie in the same inserted text, so the clock differs by exactly the two characters
  // between them.
  EXPECT_EQ(inside_id.clock, start_id.clock + 2);
  EXPECT_EQ(inside->association, crdt::Association::After);
  EXPECT_EQ(tables.markers[2].position.sticky, inside);
  EXPECT_FALSE(tables.markers[3].position.sticky);  // the story's length
  EXPECT_FALSE(tables.markers[4].position.sticky);  // never written
  EXPECT_TRUE(tables.break_positions[0].position.sticky);  // the pilcrow

  // The index lists markers by their place in the table, including number 3, which got no sticky
  // position.
  EXPECT_EQ(tables.story_positions.at("body").first, (std::vector<std::size_t>{0, 1, 2, 3}));
  EXPECT_EQ(tables.story_positions.at("body").second, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(tables.story_positions.at("notes").first, (std::vector<std::size_t>{4}));
  // The 1 is the break number in `PlacedAtBreak`, not the index of the marker that carries it.
  EXPECT_EQ(tables.placed_breaks, (std::unordered_set<std::size_t>{1}));

  // A second call resolves anew and rebuilds the indexes.
  tables.markers.pop_back();
  resolve_seed_anchors(tables, doc);
  EXPECT_FALSE(tables.story_positions.contains("notes"));
}

}  // namespace
