#pragma once
// `SmallVector<T, N>`: a vector that holds up to N items in place and moves them to the heap only
// beyond that. Records that nearly always hold one or two items (the items of a run) keep them
// without an allocation of their own. It answers like std::vector for the members the model uses;
// its iterators are pointers, so it converts to std::span.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qo {

template <class T, std::size_t N>
class SmallVector {
  static_assert(N > 0, "a small vector holds at least one item in place");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  SmallVector() noexcept {}
  SmallVector(std::initializer_list<T> items) { append_copies(items.begin(), items.end()); }
  // Takes a list a reader built as a std::vector.
  SmallVector(std::vector<T>&& items) {
    reserve(items.size());
    for (T& item : items) emplace_back(std::move(item));
  }
  SmallVector(const SmallVector& other) { append_copies(other.begin(), other.end()); }
  SmallVector(SmallVector&& other) noexcept { take(std::move(other)); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) {
      clear();
      append_copies(other.begin(), other.end());
    }
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) {
      release();
      take(std::move(other));
    }
    return *this;
  }
  ~SmallVector() { release(); }

  T* data() noexcept { return on_heap() ? heap_ : in_place(); }
  const T* data() const noexcept { return on_heap() ? heap_ : in_place(); }
  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + size_; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size_; }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  std::reverse_iterator<iterator> rbegin() noexcept { return std::reverse_iterator(end()); }
  std::reverse_iterator<iterator> rend() noexcept { return std::reverse_iterator(begin()); }
  std::reverse_iterator<const_iterator> rbegin() const noexcept { return std::reverse_iterator(end()); }
  std::reverse_iterator<const_iterator> rend() const noexcept { return std::reverse_iterator(begin()); }

  size_type size() const noexcept { return size_; }
  size_type capacity() const noexcept { return capacity_; }
  size_type max_size() const noexcept { return UINT32_MAX; }
  bool empty() const noexcept { return size_ == 0; }
  T& operator[](size_type i) noexcept { return data()[i]; }
  const T& operator[](size_type i) const noexcept { return data()[i]; }
  T& front() noexcept { return data()[0]; }
  const T& front() const noexcept { return data()[0]; }
  T& back() noexcept { return data()[size_ - 1]; }
  const T& back() const noexcept { return data()[size_ - 1]; }

  void reserve(size_type wanted) {
    if (wanted <= capacity_) return;
    T* fresh = std::allocator<T>().allocate(wanted);
    std::uninitialized_move(begin(), end(), fresh);
    std::destroy(begin(), end());
    free_heap();
    heap_ = fresh;
    capacity_ = static_cast<std::uint32_t>(wanted);
  }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ == capacity_) return grow_and_emplace(std::forward<Args>(args)...);
    T* slot = std::construct_at(data() + size_, std::forward<Args>(args)...);
    ++size_;
    return *slot;
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }
  void pop_back() noexcept { std::destroy_at(data() + --size_); }

  template <class... Args>
  iterator emplace(const_iterator at, Args&&... args) {
    const size_type index = static_cast<size_type>(at - begin());
    emplace_back(std::forward<Args>(args)...);
    std::rotate(begin() + index, end() - 1, end());
    return begin() + index;
  }
  iterator insert(const_iterator at, const T& item) { return emplace(at, item); }
  iterator insert(const_iterator at, T&& item) { return emplace(at, std::move(item)); }
  template <class It>
  iterator insert(const_iterator at, It first, It last) {
    const size_type index = static_cast<size_type>(at - begin());
    const size_type before = size_;
    for (; first != last; ++first) emplace_back(*first);
    std::rotate(begin() + index, begin() + before, end());
    return begin() + index;
  }

  iterator erase(const_iterator at) { return erase(at, at + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* from = begin() + (first - cbegin());
    T* to = begin() + (last - cbegin());
    T* kept_end = std::move(to, end(), from);
    std::destroy(kept_end, end());
    size_ -= static_cast<std::uint32_t>(to - from);
    return from;
  }
  void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
  }

  friend bool operator==(const SmallVector& a, const SmallVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  bool on_heap() const noexcept { return capacity_ > N; }
  T* in_place() noexcept { return std::launder(reinterpret_cast<T*>(place_)); }
  const T* in_place() const noexcept { return std::launder(reinterpret_cast<const T*>(place_)); }

  template <class It>
  void append_copies(It first, It last) {
    reserve(size_ + static_cast<size_type>(std::distance(first, last)));
    for (; first != last; ++first) emplace_back(*first);
  }

  // Builds the new item before the old ones move, as it may be built from one of them.
  template <class... Args>
  [[gnu::noinline]] T& grow_and_emplace(Args&&... args) {
    const size_type wanted = capacity_ * 2;
    T* fresh = std::allocator<T>().allocate(wanted);
    std::construct_at(fresh + size_, std::forward<Args>(args)...);
    std::uninitialized_move(begin(), end(), fresh);
    std::destroy(begin(), end());
    free_heap();
    heap_ = fresh;
    capacity_ = static_cast<std::uint32_t>(wanted);
    return fresh[size_++];
  }

  void take(SmallVector&& other) noexcept {
    if (other.on_heap()) {
      heap_ = std::exchange(other.heap_, nullptr);
      capacity_ = std::exchange(other.capacity_, N);
      size_ = std::exchange(other.size_, 0);
      return;
    }
    std::uninitialized_move(other.begin(), other.end(), in_place());
    size_ = other.size_;
    other.clear();
  }
  void free_heap() noexcept {
    if (on_heap()) std::allocator<T>().deallocate(heap_, capacity_);
  }
  void release() noexcept {
    clear();
    free_heap();
    capacity_ = N;
  }

  union {
    alignas(T) std::byte place_[N * sizeof(T)];
    T* heap_;
  };
  // 32 bits each: a run's item count never nears it, and the record stays smaller.
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;
};

}  // namespace qo
