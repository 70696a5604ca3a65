#pragma once

#include <chrono>

// Tests that time a large input guard against quadratic work, not against a slow machine. Builds
// with the address sanitizer run the same code several times slower, so their limits grow by a
// fixed factor there instead of the check being dropped.
namespace qo::test_support {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kTimeLimitScale = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kTimeLimitScale = 5;
#else
inline constexpr int kTimeLimitScale = 1;
#endif
#else
inline constexpr int kTimeLimitScale = 1;
#endif

constexpr std::chrono::milliseconds time_limit(std::chrono::milliseconds limit) { return limit * kTimeLimitScale; }
constexpr double time_limit_seconds(double limit) { return limit * kTimeLimitScale; }

}  // namespace qo::test_support
