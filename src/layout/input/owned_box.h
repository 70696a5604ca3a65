#pragma once
// An optional value held in an allocation of its own, for a record that would otherwise hold
// itself (an image run's inline shape holds paragraphs, which hold runs). Copies are deep, so
// the record keeps value semantics; the value type may be incomplete where the box is declared.
#include <memory>

namespace qo::layout {

template <class T>
class OwnedBox {
 public:
  OwnedBox() = default;
  OwnedBox(const OwnedBox& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  OwnedBox(OwnedBox&&) noexcept = default;
  OwnedBox& operator=(const OwnedBox& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  OwnedBox& operator=(OwnedBox&&) noexcept = default;
  ~OwnedBox() = default;

  explicit operator bool() const { return value_ != nullptr; }
  bool has_value() const { return value_ != nullptr; }
  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const T* operator->() const { return value_.get(); }
  T* operator->() { return value_.get(); }
  // The value, or null when absent.
  const T* get() const { return value_.get(); }

  T& emplace() {
    value_ = std::make_unique<T>();
    return *value_;
  }
  void reset() { value_.reset(); }

  friend bool operator==(const OwnedBox& a, const OwnedBox& b) {
    if (!a.value_ || !b.value_) return a.value_ == b.value_;
    return *a.value_ == *b.value_;
  }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace qo::layout
