#pragma once
// Counts the allocations made through operator new on this thread while a scope is open; the
// test binary replaces the global operator new for it.
#include <cstdint>

namespace qo::structured::testing {

class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  // Allocations since the scope opened.
  std::uint64_t count() const;

 private:
  std::uint64_t start_;
  bool was_counting_;
};

}  // namespace qo::structured::testing
