#pragma once
// Handles through which the model holds nested records and large payloads.
//
// `Shared<T>`: an immutable record shared between copies of the model, counted atomically so that
// copies can be read on several threads at once. A copy of a handle is a copy of the pointer. A
// holder that wants to change the record calls `unshare()`, which copies the record first when
// anybody else still holds it (copy on write), so a change never shows through another holder.
//
// `Owned<T>`: a record owned through its own heap allocation, with value semantics (a copy is a
// deep copy). It keeps large or recursive alternatives out of the unions that hold them.
//
// Both require `T` to be complete only where their members are used, so recursive records can
// declare them over types that are defined later.
#include <atomic>
#include <cstddef>
#include <utility>

namespace qo {

template <class T>
class Shared {
 public:
  Shared() : box_(new Box{}) {}
  explicit Shared(T value) : box_(new Box{std::move(value)}) {}
  // Builds the record in place, so a large record never passes through the caller's stack.
  template <class... Args>
  static Shared make(Args&&... args) {
    return Shared(new Box{T(std::forward<Args>(args)...)});
  }
  Shared(const Shared& other) noexcept : box_(other.box_) { retain(); }
  Shared(Shared&& other) noexcept : box_(std::exchange(other.box_, nullptr)) {}
  Shared& operator=(Shared other) noexcept {
    std::swap(box_, other.box_);
    return *this;
  }
  ~Shared() { release(); }

  const T& operator*() const noexcept { return box_->value; }
  const T* operator->() const noexcept { return &box_->value; }
  const T& get() const noexcept { return box_->value; }

  // True when this handle is the record's only holder. The acquire load pairs with the release of
  // the holders that went away, so their reads are finished before the caller writes.
  bool is_unique() const noexcept { return box_->refs.load(std::memory_order_acquire) == 1; }

  // Makes this handle the record's only holder, copying the record when it is shared, and gives
  // the record for changing.
  T& unshare() {
    if (!is_unique()) *this = Shared(T(box_->value));
    return box_->value;
  }

  bool same_record(const Shared& other) const noexcept { return box_ == other.box_; }

  friend bool operator==(const Shared& a, const Shared& b) {
    return a.box_ == b.box_ || a.box_->value == b.box_->value;
  }

 private:
  struct Box {
    T value;
    std::atomic<std::size_t> refs{1};
  };
  explicit Shared(Box* box) noexcept : box_(box) {}

  void retain() noexcept { box_->refs.fetch_add(1, std::memory_order_relaxed); }
  void release() noexcept {
    if (box_ != nullptr && box_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete box_;
  }

  Box* box_;  // null only in a moved-from handle
};

template <class T>
class Owned {
 public:
  Owned() : ptr_(new T()) {}
  explicit Owned(T value) : ptr_(new T(std::move(value))) {}
  Owned(const Owned& other) : ptr_(new T(*other.ptr_)) {}
  Owned(Owned&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  Owned& operator=(const Owned& other) {
    if (this != &other) *this = Owned(other);
    return *this;
  }
  Owned& operator=(Owned&& other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~Owned() { delete ptr_; }

  T& operator*() noexcept { return *ptr_; }
  const T& operator*() const noexcept { return *ptr_; }
  T* operator->() noexcept { return ptr_; }
  const T* operator->() const noexcept { return ptr_; }
  T& get() noexcept { return *ptr_; }
  const T& get() const noexcept { return *ptr_; }

  friend bool operator==(const Owned& a, const Owned& b) { return *a.ptr_ == *b.ptr_; }

 private:
  T* ptr_;  // null only in a moved-from box
};

}  // namespace qo
