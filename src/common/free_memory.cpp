#include "common/free_memory.h"

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qo {
namespace {

// Below this much free heap the pages are cheaper kept for the next allocations, or the next call,
// than handed back and faulted in again: a small export would pay for the hand-back in time.
constexpr std::size_t kWorthReturning = std::size_t{128} << 20;

}  // namespace

void return_free_memory() {
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 33)
  if (mallinfo2().fordblks >= kWorthReturning) malloc_trim(0);
#endif
}

}  // namespace qo
