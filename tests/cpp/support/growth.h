#pragma once

#include <algorithm>
#include <cstddef>
#include <ctime>

#include <gtest/gtest.h>

// Tests that guard against quadratic (or worse) work compare how the time grows with the input,
// never a time with a limit: a loaded machine or a sanitizer build slows both sizes alike.
namespace qo::test_support {

// The CPU time this thread has used, in seconds: unlike the wall clock, it does not grow while
// other processes of a busy machine hold the cores.
inline double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The thread CPU time of one run of `work`, in seconds.
template <class Work>
double cpu_seconds(Work&& work) {
  const double start = thread_cpu_seconds();
  work();
  return thread_cpu_seconds() - start;
}

// The fastest of three runs of `work`, in seconds of this thread's CPU time.
template <class Work>
double fastest_seconds(Work&& work) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) best = std::min(best, cpu_seconds(work));
  return best;
}

// Whether the work that `prepare(large)` returns takes at most `factor` times as long as the work
// that `prepare(small)` returns, with 50 ms to spare for timer noise; preparing is not timed. The
// two sizes run in turn, five times each, and the fastest run of each counts, so a stretch of
// heavy load slows both alike. With sizes ten apart, linear work takes about ten times as long and
// quadratic work a hundred times, so a factor of thirty tells them apart with room on both sides.
template <class Prepare>
::testing::AssertionResult grows_at_most(Prepare&& prepare, std::size_t small, std::size_t large, double factor) {
  auto small_work = prepare(small);
  auto large_work = prepare(large);
  double small_seconds = 1e9;
  double large_seconds = 1e9;
  for (int run = 0; run < 5; ++run) {
    small_seconds = std::min(small_seconds, cpu_seconds(small_work));
    large_seconds = std::min(large_seconds, cpu_seconds(large_work));
  }
  if (large_seconds < factor * small_seconds + 0.05) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "size " << small << " took " << small_seconds << " s and size " << large
                                       << " took " << large_seconds << " s, over " << factor << " times as long";
}

}  // namespace qo::test_support
