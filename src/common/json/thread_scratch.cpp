/*
 * Frees the calling thread's kept output blocks, then its spare arena block.
 */
#include "common/json/thread_scratch.h"

#include "common/json/arena.h"
#include "common/json/output_blocks.h"

namespace qo::json {

void release_thread_scratch() noexcept {
  OutputBlocks::release_kept();
  Arena::release_spare_block();
}

}  // namespace qo::json
