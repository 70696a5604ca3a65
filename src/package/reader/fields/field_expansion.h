#pragma once
// Counting lengths and sizes of nested content without overflow.
#include <cstdint>

namespace qo::reader {

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b);

}  // namespace qo::reader
