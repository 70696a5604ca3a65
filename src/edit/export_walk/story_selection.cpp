#include "edit/export_walk/export_pass.h"
#include "edit/export_walk/source_access.h"

#include <algorithm>

namespace qo::structured {

// Until stories are selected by category, the pass exports the body alone.
std::vector<StoryItem> collect_export_stories(ExportWalker& walker, SessionContext& session) {
  (void)session;
  std::vector<StoryItem> items;
  const auto& requested = walker.content.included_stories;
  if (walker.document_story_keys.contains("body") && std::ranges::find(requested, StoryCategory::Body) != requested.end()) {
    ExportStory body;
    body.story = "body";
    body.kind = StoryKind::Body;
    body.part = story_source_part_of(walker.source_view.get(), "body");
    items.push_back(StoryItem{std::move(body), std::nullopt});
  }
  return items;
}

}  // namespace qo::structured
