/*
 * Adds two unsigned 64-bit counts, giving the largest value instead of wrapping round.
 */
#include "package/reader/fields/field_expansion.h"

#include <limits>

namespace qo::reader {

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  return a > max - b ? max : a + b;
}

}  // namespace qo::reader
