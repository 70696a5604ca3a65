#pragma once
// An optional value held in an allocation of its own. Records with many optional members that
// are mostly absent (runs, paragraphs, primitives) keep the larger ones in boxes, so a record
// costs a pointer for each member it does not use instead of the member's whole size; a record
// that would otherwise hold itself (an image run's inline shape holds paragraphs) boxes it too.
// It reads like std::optional and converts to a copy of one; copies are deep, so records keep
// value semantics; the value type may be incomplete where the box is declared.
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace qo {

template <class T>
class OwnedBox {
 public:
  OwnedBox() = default;
  OwnedBox(std::nullopt_t) {}
  template <class U = T>
    requires(!std::is_same_v<std::remove_cvref_t<U>, OwnedBox> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> && std::is_constructible_v<T, U &&>)
  OwnedBox(U&& value) : value_(std::make_unique<T>(std::forward<U>(value))) {}
  OwnedBox(const std::optional<T>& value) : value_(value ? std::make_unique<T>(*value) : nullptr) {}
  OwnedBox(std::optional<T>&& value) : value_(value ? std::make_unique<T>(std::move(*value)) : nullptr) {}
  OwnedBox(const OwnedBox& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  OwnedBox(OwnedBox&&) noexcept = default;
  OwnedBox& operator=(const OwnedBox& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  OwnedBox& operator=(OwnedBox&&) noexcept = default;
  OwnedBox& operator=(std::nullopt_t) {
    value_.reset();
    return *this;
  }
  template <class U = T>
    requires(!std::is_same_v<std::remove_cvref_t<U>, OwnedBox> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> && std::is_constructible_v<T, U &&>)
  OwnedBox& operator=(U&& value) {
    if (value_)
      *value_ = T(std::forward<U>(value));
    else
      value_ = std::make_unique<T>(std::forward<U>(value));
    return *this;
  }
  ~OwnedBox() = default;

  explicit operator bool() const { return value_ != nullptr; }
  bool has_value() const { return value_ != nullptr; }
  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const T* operator->() const { return value_.get(); }
  T* operator->() { return value_.get(); }
  // The value, or null when absent.
  const T* get() const { return value_.get(); }
  template <class U>
  T value_or(U&& fallback) const {
    return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
  }
  // A copy of the value as a std::optional, for code that takes one.
  std::optional<T> as_optional() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }
  operator std::optional<T>() const { return as_optional(); }

  template <class... Args>
  T& emplace(Args&&... args) {
    value_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *value_;
  }
  void reset() { value_.reset(); }

  friend bool operator==(const OwnedBox& a, const OwnedBox& b) {
    if (!a.value_ || !b.value_) return a.value_ == b.value_;
    return *a.value_ == *b.value_;
  }
  friend bool operator==(const OwnedBox& a, std::nullopt_t) { return !a.value_; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace qo
