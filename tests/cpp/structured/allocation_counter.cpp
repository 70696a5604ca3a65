/*
 * Replaces the global operator new and delete with malloc and free, and counts allocations per
 * thread while counting is switched on. The tally only grows; a scope notes its value on opening
 * and reports the difference, so scopes can nest.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local std::uint64_t t_allocations = 0;

void* allocate(std::size_t size) {
  if (t_counting) ++t_allocations;
  // malloc may return null for size 0, which would be taken for exhausted memory, so one byte is
  // requested instead.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms too (temporary buffers of stable sorts use them and free with plain delete),
// so every allocation and release goes through malloc and free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (t_counting) ++t_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace qo::structured::testing {

// Saves the earlier flag before setting it, so closing an inner scope leaves an outer one
// counting.
AllocationCount::AllocationCount() : start_(t_allocations), was_counting_(t_counting) { t_counting = true; }
AllocationCount::~AllocationCount() { t_counting = was_counting_; }
std::uint64_t AllocationCount::count() const { return t_allocations - start_; }

}  // namespace qo::structured::testing
