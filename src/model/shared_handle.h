#pragma once
// The model holds nested records through the common handles, large optional members through
// `OwnedOptional`, and optional records that many paragraphs hold alike through `SharedOptional`.
#include <atomic>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/shared_handle.h"

namespace qo::model {

using qo::Owned;
using qo::Shared;

// `OwnedOptional<T>`: an optional record kept in its own heap allocation, with value semantics,
// so that an absent one costs a pointer instead of the record's size. It answers like
// std::optional for the members the model uses, for large records that are seldom present.
template <class T>
class OwnedOptional {
 public:
  OwnedOptional() noexcept = default;
  OwnedOptional(std::nullopt_t) noexcept {}
  OwnedOptional(T value) : ptr_(new T(std::move(value))) {}
  // From anything a T is built from, as std::optional allows (a text literal for a string).
  template <class U>
    requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
             !std::is_same_v<std::remove_cvref_t<U>, OwnedOptional> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::optional<T>> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t>)
  OwnedOptional(U&& value) : ptr_(new T(std::forward<U>(value))) {}
  OwnedOptional(const std::optional<T>& value) : ptr_(value ? new T(*value) : nullptr) {}
  OwnedOptional(std::optional<T>&& value) : ptr_(value ? new T(std::move(*value)) : nullptr) {}
  OwnedOptional(const OwnedOptional& other) : ptr_(other.ptr_ ? new T(*other.ptr_) : nullptr) {}
  OwnedOptional(OwnedOptional&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  OwnedOptional& operator=(const OwnedOptional& other) {
    if (this != &other) *this = OwnedOptional(other);
    return *this;
  }
  OwnedOptional& operator=(OwnedOptional&& other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }
  ~OwnedOptional() {
    if (ptr_ != nullptr) destroy(ptr_);
  }

  bool has_value() const noexcept { return ptr_ != nullptr; }
  explicit operator bool() const noexcept { return ptr_ != nullptr; }
  T& operator*() noexcept { return *ptr_; }
  const T& operator*() const noexcept { return *ptr_; }
  T* operator->() noexcept { return ptr_; }
  const T* operator->() const noexcept { return ptr_; }
  template <class U>
  T value_or(U&& fallback) const {
    return ptr_ ? *ptr_ : static_cast<T>(std::forward<U>(fallback));
  }
  // Built in its own allocation, never on the stack: the boxed records are large, and they are
  // filled inside deep recursive reads.
  template <class... Args>
  T& emplace(Args&&... args) {
    T* fresh = new T(std::forward<Args>(args)...);
    delete ptr_;
    ptr_ = fresh;
    return *ptr_;
  }
  void reset() noexcept { *this = OwnedOptional(); }
  operator std::optional<T>() const { return ptr_ ? std::optional<T>(*ptr_) : std::nullopt; }

  friend bool operator==(const OwnedOptional& a, const OwnedOptional& b) {
    if (a.ptr_ == nullptr || b.ptr_ == nullptr) return a.ptr_ == b.ptr_;
    return *a.ptr_ == *b.ptr_;
  }
  friend bool operator==(const OwnedOptional& a, std::nullopt_t) { return a.ptr_ == nullptr; }
  friend bool operator==(const OwnedOptional& a, const T& b) { return a.ptr_ && *a.ptr_ == b; }
  // Against anything a T compares with (a text literal for a string), as std::optional allows.
  template <class U>
    requires(!std::is_same_v<U, T> && !std::is_same_v<U, OwnedOptional> &&
             !std::is_same_v<U, std::nullopt_t> && !std::is_same_v<U, std::optional<T>> &&
             requires(const T& t, const U& u) { t == u; })
  friend bool operator==(const OwnedOptional& a, const U& b) {
    return a.ptr_ && *a.ptr_ == b;
  }
  friend bool operator==(const OwnedOptional& a, const std::optional<T>& b) {
    if (a.ptr_ == nullptr || !b) return a.ptr_ == nullptr && !b;
    return *a.ptr_ == *b;
  }

 private:
  // Out of line, so that a caller that drops a record holding many boxes keeps a small frame:
  // records are read and dropped inside deep recursive reads.
  [[gnu::noinline]] static void destroy(T* record) noexcept { delete record; }

  T* ptr_ = nullptr;
};

// `SharedOptional<T>`: an optional immutable record that copies of the model, and records equal
// to it, share (one pointer; the count is atomic, so copies can be read on several threads). It
// reads like `OwnedOptional`; a holder that changes the record calls `unshare()`, which copies it
// first when anybody else holds it, so a change never shows through another holder.
template <class T>
class SharedOptional {
 public:
  SharedOptional() noexcept = default;
  SharedOptional(std::nullopt_t) noexcept {}
  SharedOptional(T value) : box_(new Box{std::move(value)}) {}
  SharedOptional(const std::optional<T>& value) : box_(value ? new Box{*value} : nullptr) {}
  SharedOptional(std::optional<T>&& value) : box_(value ? new Box{std::move(*value)} : nullptr) {}
  SharedOptional(const SharedOptional& other) noexcept : box_(other.box_) {
    if (box_ != nullptr) box_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  SharedOptional(SharedOptional&& other) noexcept : box_(std::exchange(other.box_, nullptr)) {}
  SharedOptional& operator=(SharedOptional other) noexcept {
    std::swap(box_, other.box_);
    return *this;
  }
  ~SharedOptional() { release(); }

  bool has_value() const noexcept { return box_ != nullptr; }
  explicit operator bool() const noexcept { return box_ != nullptr; }
  const T& operator*() const noexcept { return box_->value; }
  const T* operator->() const noexcept { return &box_->value; }
  // A new record of this holder's own, for filling in, built inside its box: the shared records
  // are large, and moving one in would touch it twice.
  template <class... Args>
  T& emplace(Args&&... args) {
    Box* fresh = new Box{T(std::forward<Args>(args)...)};
    release();
    box_ = fresh;
    return box_->value;
  }
  // The held record for changing, copied first when it is shared. Requires a record.
  T& unshare() {
    if (box_->refs.load(std::memory_order_acquire) != 1) *this = SharedOptional(T(box_->value));
    return box_->value;
  }
  void reset() noexcept { *this = SharedOptional(); }
  bool same_record(const SharedOptional& other) const noexcept { return box_ == other.box_; }
  // Whether another holder holds the record too, so that a change would copy it.
  bool shared() const noexcept {
    return box_ != nullptr && box_->refs.load(std::memory_order_acquire) != 1;
  }
  operator std::optional<T>() const { return box_ ? std::optional<T>(box_->value) : std::nullopt; }

  friend bool operator==(const SharedOptional& a, const SharedOptional& b) {
    if (a.box_ == b.box_) return true;
    return a.box_ != nullptr && b.box_ != nullptr && a.box_->value == b.box_->value;
  }
  friend bool operator==(const SharedOptional& a, std::nullopt_t) { return a.box_ == nullptr; }
  friend bool operator==(const SharedOptional& a, const T& b) { return a.box_ && a.box_->value == b; }

 private:
  struct Box {
    T value;
    std::atomic<std::size_t> refs{1};
  };
  [[gnu::noinline]] void release() noexcept {
    if (box_ != nullptr && box_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete box_;
  }

  Box* box_ = nullptr;
};

}  // namespace qo::model
