#pragma once
// The element list of a JSON tree's arrays and objects, in 16 bytes: a pointer, a length and a
// capacity. A list either owns its storage on the heap or borrows it from the arena of a tree
// read from text (capacity 0); a borrowed list is never freed, and changing one first moves its
// elements to storage of its own. Elements move by copying their bytes, which holds for every
// tree node type (none points into itself).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <utility>

namespace qo::json {

namespace list_storage {
// Uninitialised storage for `count` elements of `element_size` bytes.
void* allocate(std::size_t count, std::size_t element_size);
void release(void* storage) noexcept;
// Growth policy: at least `needed`, else double.
std::uint32_t next_capacity(std::size_t current, std::size_t needed);
}  // namespace list_storage

template <class T>
class List {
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
  using reverse_iterator = std::reverse_iterator<T*>;
  using const_reverse_iterator = std::reverse_iterator<const T*>;

  List() noexcept = default;
  // `count` default elements.
  explicit List(std::size_t count) { resize(count); }
  List(std::initializer_list<T> items) { copy_from(items.begin(), items.size()); }
  List(const List& other) { copy_from(other.data_, other.size_); }
  List(List&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  List& operator=(const List& other) {
    if (this != &other) {
      List copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  List& operator=(List&& other) noexcept {
    if (this != &other) {
      release();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  ~List() { release(); }

  // A list over `count` elements already built in an arena that outlives it.
  static List borrowed(T* elements, std::size_t count) noexcept {
    List list;
    list.data_ = elements;
    list.size_ = static_cast<std::uint32_t>(count);
    return list;
  }

  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  std::size_t capacity() const noexcept { return capacity_; }
  bool is_borrowed() const noexcept { return capacity_ == 0 && data_ != nullptr; }

  T* begin() noexcept { return data_; }
  T* end() noexcept { return data_ + size_; }
  const T* begin() const noexcept { return data_; }
  const T* end() const noexcept { return data_ + size_; }
  const T* cbegin() const noexcept { return data_; }
  const T* cend() const noexcept { return data_ + size_; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  T& operator[](std::size_t index) noexcept { return data_[index]; }
  const T& operator[](std::size_t index) const noexcept { return data_[index]; }
  T& front() noexcept { return data_[0]; }
  const T& front() const noexcept { return data_[0]; }
  T& back() noexcept { return data_[size_ - 1]; }
  const T& back() const noexcept { return data_[size_ - 1]; }

  void reserve(std::size_t count) {
    if (count > capacity_) move_to_storage(count);
  }
  // Destroys the elements last to first; owned storage is kept for reuse.
  void clear() noexcept {
    if (capacity_ == 0) {
      data_ = nullptr;  // borrowed elements are never destroyed
      size_ = 0;
      return;
    }
    while (size_ > 0) data_[--size_].~T();
  }
  void resize(std::size_t count) {
    while (size_ > count) pop_back();
    reserve(count);
    while (size_ < count) new (data_ + size_++) T();
  }

  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ < capacity_) return *new (data_ + size_++) T(std::forward<Args>(args)...);
    // The new element is built before the old storage goes: `args` may refer into it.
    const std::uint32_t capacity = list_storage::next_capacity(capacity_, std::size_t{size_} + 1);
    T* storage = static_cast<T*>(list_storage::allocate(capacity, sizeof(T)));
    try {
      new (storage + size_) T(std::forward<Args>(args)...);
    } catch (...) {
      list_storage::release(storage);
      throw;
    }
    adopt(storage, capacity);
    return data_[size_++];
  }
  void pop_back() noexcept {
    make_owned();
    data_[--size_].~T();
  }

  T* insert(const T* position, T item) {
    const std::size_t at = static_cast<std::size_t>(position - data_);
    if (size_ >= capacity_) move_to_storage(list_storage::next_capacity(capacity_, std::size_t{size_} + 1));
    std::memmove(static_cast<void*>(data_ + at + 1), static_cast<const void*>(data_ + at), (size_ - at) * sizeof(T));
    new (data_ + at) T(std::move(item));
    ++size_;
    return data_ + at;
  }
  T* erase(const T* position) { return erase(position, position + 1); }
  T* erase(const T* first, const T* last) {
    const std::size_t from = static_cast<std::size_t>(first - data_);
    const std::size_t to = static_cast<std::size_t>(last - data_);
    if (from == to) return data_ + from;
    make_owned();
    for (std::size_t i = from; i < to; ++i) data_[i].~T();
    std::memmove(static_cast<void*>(data_ + from), static_cast<const void*>(data_ + to), (size_ - to) * sizeof(T));
    size_ -= static_cast<std::uint32_t>(to - from);
    return data_ + from;
  }

 private:
  void copy_from(const T* items, std::size_t count) {
    reserve(count);
    try {
      for (std::size_t i = 0; i < count; ++i) {
        new (data_ + size_) T(items[i]);
        ++size_;
      }
    } catch (...) {
      release();
      throw;
    }
  }
  void release() noexcept {
    if (capacity_ == 0) return;
    while (size_ > 0) data_[--size_].~T();
    list_storage::release(data_);
  }
  // Gives a borrowed list storage of its own before it is changed.
  void make_owned() {
    if (is_borrowed()) move_to_storage(size_);
  }
  void move_to_storage(std::size_t capacity) {
    if (capacity < size_) capacity = size_;
    adopt(static_cast<T*>(list_storage::allocate(capacity, sizeof(T))), static_cast<std::uint32_t>(capacity));
  }
  // Moves the elements into `storage` by their bytes and frees the old storage if owned.
  void adopt(T* storage, std::uint32_t capacity) noexcept {
    if (size_ > 0) std::memcpy(static_cast<void*>(storage), static_cast<const void*>(data_), size_ * sizeof(T));
    if (capacity_ != 0) list_storage::release(data_);
    data_ = storage;
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};

}  // namespace qo::json
