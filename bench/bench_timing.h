#pragma once
// Timing helpers shared by the benchmarks.
#include <chrono>

namespace qo::bench {

// The best of three rounds, so that one slow first touch of fresh memory does not count; -1 when
// a round reports failure.
template <class Work>
double best_seconds(Work work) {
  double best = -1.0;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    if (!work()) return -1.0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best < 0 || seconds < best) best = seconds;
  }
  return best;
}

}  // namespace qo::bench
