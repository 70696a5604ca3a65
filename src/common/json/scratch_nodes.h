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
    copy_nodes(moved, data_ + first, count);
    size_ = first;
    return moved;
  }

  // Copies `count` nodes by their bytes. Most containers hold a few nodes, which are copied
  // inline: a call of the library's copy costs more than they do.
  static void copy_nodes(T* to, const T* from, std::size_t count) noexcept {
    if (count > kInlineCopy) {
      std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(T));
      return;
    }
    for (std::size_t i = 0; i < count; ++i)
      std::memcpy(static_cast<void*>(to + i), static_cast<const void*>(from + i), sizeof(T));
  }

  // Forgets the nodes from `first` on, after a read failed.
  void drop_from(std::size_t first) noexcept { size_ = first; }

 private:
  void grow() {
    const std::size_t capacity = capacity_ == 0 ? 256 : capacity_ * 2;
    data_ = reallocated(data_, capacity);
    capacity_ = capacity;
  }
  // Out of line and without `this`: a stack held in a local then stays in registers.
  [[gnu::noinline]] static T* reallocated(T* data, std::size_t capacity) {
    void* grown = std::realloc(static_cast<void*>(data), capacity * sizeof(T));
    if (grown == nullptr) throw std::bad_alloc();
    return static_cast<T*>(grown);
  }

  static constexpr std::size_t kInlineCopy = 8;

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace qo::json
