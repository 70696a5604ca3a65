#pragma once
// Bytes that are written before they are read, such as an inflated part: growing the buffer leaves
// the new bytes as they are instead of zeroing them first, which for a part of megabytes is a whole
// pass over memory for nothing.
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace qo {

// std::allocator, except that a value made with no initializer is default-initialized: for bytes,
// left unwritten.
template <class T>
class UninitializedAllocator : public std::allocator<T> {
 public:
  UninitializedAllocator() noexcept = default;
  template <class U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... Args>
  void construct(U* place, Args&&... args) {
    std::construct_at(place, std::forward<Args>(args)...);
  }
};

using ByteBuffer = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

}  // namespace qo
