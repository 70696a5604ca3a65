#include "python/text_store.h"

#include <algorithm>

namespace qo::python {
namespace {

// Blocks stay below the size the allocator serves from fresh mappings, so the memory of one
// read's texts is reused by the next.
constexpr std::size_t kLargestBlock = 64 * 1024;

}  // namespace

char* TextStore::room(std::size_t size) {
  if (size > left_) {
    const std::size_t block = std::max(size, block_size_);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(block));
    next_ = blocks_.back().get();
    left_ = block;
    block_size_ = std::min(block_size_ * 2, kLargestBlock);
  }
  char* out = next_;
  next_ += size;
  left_ -= size;
  return out;
}

}  // namespace qo::python
