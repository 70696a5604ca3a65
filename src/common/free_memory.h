#pragma once
// Hands the pages the allocator holds free back to the system. An export frees hundreds of
// megabytes between its stages; the C library keeps the pages of freed small blocks, so without
// this the next stage would grow the process past the memory it actually uses. Only a large
// amount of free heap is handed back.

namespace qo {

void return_free_memory();

}  // namespace qo
