#include "edit/export_walk/block_walker.h"

namespace qo::structured {

// Until omitted source content is placed, nothing is.
void prepare_source_content(ExportWalker& walker, SessionContext& session, StoryWalkContext& context) {
  (void)walker;
  (void)session;
  (void)context;
}

}  // namespace qo::structured
