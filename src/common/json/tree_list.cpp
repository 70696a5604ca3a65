/*
 * Supplies lists with raw heap storage and their growth steps, refusing counts beyond the 32 bits
 * a list stores.
 */
#include "common/json/tree_list.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace qo::json::list_storage {

void* allocate(std::size_t count, std::size_t element_size) {
  if (count > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("JSON list too long");
  void* storage = std::malloc(count * element_size);
  // For zero bytes malloc may return null, which is no failure.
  if (storage == nullptr && count != 0) throw std::bad_alloc();
  return storage;
}

void release(void* storage) noexcept { std::free(storage); }

std::uint32_t next_capacity(std::size_t current, std::size_t needed) {
  constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
  if (needed > kMost) throw std::length_error("JSON list too long");
  // Capacity 4 with 5 needed gives 8; capacity 0 with 1 needed gives 4.
  std::size_t capacity = current < 4 ? 4 : current * 2;
  if (capacity < needed) capacity = needed;
  return static_cast<std::uint32_t>(capacity > kMost ? kMost : capacity);
}

}  // namespace qo::json::list_storage
