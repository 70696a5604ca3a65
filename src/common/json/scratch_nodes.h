#pragma once
// The nodes of the open containers of a tree being read from text, innermost last. When a
// container closes, its nodes move into the tree's arena by their bytes and are dropped here
// without being destroyed: they hold only inline payloads or payloads borrowed from the arena.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "common/json/arena.h"

namespace qo::json {

template <class T>
class ScratchNodes {
 public:
  ScratchNodes() noexcept = default;
  ScratchNodes(ScratchNodes&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  ScratchNodes& operator=(ScratchNodes&& other) noexcept {
    if (this != &other) {
      std::free(data_);
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  ~ScratchNodes() { std::free(data_); }

  std::size_t size() const noexcept { return size_; }
  // Null until the first node is pushed.
  T* data() noexcept { return data_; }
  T& operator[](std::size_t index) noexcept { return data_[index]; }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) grow();
    return *new (data_ + size_++) T(std::forward<Args>(args)...);
  }

  // Room for one more node at the end, for building it in place (e.g. an aggregate from
  // prvalues). The caller constructs it before anything else is read.
  void* push_uninitialized() {
    if (size_ == capacity_) grow();
    return data_ + size_++;
  }

  // Moves the nodes from `first` on into storage of `arena` and drops them here; nullptr when
  // there are none.
  T* move_to(Arena& arena, std::size_t first) {
    const std::size_t count = size_ - first;
    if (count == 0) return nullptr;
    T* moved = arena.allocate_array<T>(count);
    std::memcpy(static_cast<void*>(moved), static_cast<const void*>(data_ + first), count * sizeof(T));
    size_ = first;
    return moved;
  }

  // Forgets the nodes from `first` on, after a read failed.
  void drop_from(std::size_t first) noexcept { size_ = first; }

 private:
  void grow() {
    const std::size_t capacity = capacity_ == 0 ? 256 : capacity_ * 2;
    void* grown = std::realloc(static_cast<void*>(data_), capacity * sizeof(T));
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace qo::json
