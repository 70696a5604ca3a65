/*
 * Turns the story offsets noted during seeding into sticky positions, then rebuilds two lookup
 * tables from the same records. The stories have to be in the document before this runs, since
 * each offset is looked up there. Both tables hold plain indexes into the marker and break
 * vectors, so reordering those vectors later makes them stale.
 */
#include "edit/seed/seed_anchors.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace qo::seed {

void resolve_seed_anchors(SeedTables& tables, const edit::EditingDoc& document) {
  const crdt::ReadTxn txn = document.doc().read();
  std::map<std::pair<std::string, std::uint32_t>, std::optional<crdt::StickyPosition>> cache;

  auto resolve = [&](SeedPosition& position) {
    auto key = std::pair(position.story_key, position.offset);
    auto cached = cache.find(key);
    if (cached == cache.end()) {
      std::optional<crdt::StickyPosition> sticky;
      // The bound is strict: in a story of length 5, offset 4 gets a position and offset 5 none.
      // That empty result is cached too.
      if (auto story = edit::story_map(txn, position.story_key); story && position.offset < story->len(txn))
        sticky = story->sticky_at(txn, position.offset, crdt::Association::After);
      cached = cache.emplace(std::move(key), std::move(sticky)).first;
    }
    position.sticky = cached->second;
  };
  for (MarkerRecord& marker : tables.markers) resolve(marker.position);
  for (BreakPosition& position : tables.break_positions) resolve(position.position);

  // Cleared first, or a second call would append every index again.
  tables.story_positions.clear();
  for (std::size_t i = 0; i < tables.markers.size(); ++i)
    tables.story_positions[tables.markers[i].position.story_key].first.push_back(i);
  for (std::size_t j = 0; j < tables.break_positions.size(); ++j)
    tables.story_positions[tables.break_positions[j].position.story_key].second.push_back(j);

  tables.placed_breaks.clear();
  for (const MarkerRecord& marker : tables.markers)
    if (const auto* placed = std::get_if<PlacedAtBreak>(&marker.placement)) tables.placed_breaks.insert(placed->index);
}

}  // namespace qo::seed
