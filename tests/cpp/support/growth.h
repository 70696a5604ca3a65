#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

#include <gtest/gtest.h>

// Tests that guard against quadratic (or worse) work compare how the time grows with the input,
// never a time with a limit: a loaded machine or a sanitizer build slows both sizes alike.
namespace qo::test_support {

// The fastest of three runs of `work`, in seconds, so that a busy machine does not decide the
// outcome.
template <class Work>
double fastest_seconds(Work&& work) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Whether the work that `prepare(large)` returns takes at most `factor` times as long as the work
// that `prepare(small)` returns, with 50 ms to spare for timer noise; preparing is not timed. With
// sizes ten apart, linear work takes about ten times as long and quadratic work a hundred times,
// so a factor of thirty tells them apart with room on both sides.
template <class Prepare>
::testing::AssertionResult grows_at_most(Prepare&& prepare, std::size_t small, std::size_t large, double factor) {
  const double small_seconds = fastest_seconds(prepare(small));
  const double large_seconds = fastest_seconds(prepare(large));
  if (large_seconds < factor * small_seconds + 0.05) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "size " << small << " took " << small_seconds << " s and size " << large
                                       << " took " << large_seconds << " s, over " << factor << " times as long";
}

}  // namespace qo::test_support
