#pragma once
// Storage for the texts of one read's view records: each text is written once into blocks that
// never move and that all go away with the store, so a read's many small texts cost a few
// allocations rather than one each.
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace qo::python {

class TextStore {
 public:
  TextStore() = default;
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;
  TextStore(TextStore&& other) noexcept
      : blocks_(std::move(other.blocks_)),
        next_(std::exchange(other.next_, nullptr)),
        left_(std::exchange(other.left_, 0)),
        block_size_(other.block_size_) {}
  TextStore& operator=(TextStore&&) = delete;

  // A text of `size` bytes that `write(out)` writes at `out`.
  template <class Write>
  std::string_view write(std::size_t size, Write&& write) {
    if (size == 0) return std::string_view("");
    char* out = room(size);
    write(out);
    return {out, size};
  }

 private:
  char* room(std::size_t size);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t block_size_ = 1024;  // of the next block; grows up to a bound
};

}  // namespace qo::python
