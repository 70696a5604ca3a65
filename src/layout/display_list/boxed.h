#pragma once
// A value kept on the heap only once it differs from its default: most primitives carry no
// metadata, and a large record held inline in each of them would multiply a display list's
// memory. Copies are deep, so the box keeps value semantics.
#include <memory>

namespace qo::display {

template <class T>
class Boxed {
 public:
  Boxed() = default;
  Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}
  Boxed(const Boxed& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;

  // The value, the default one while nothing was stored.
  const T& get() const { return value_ ? *value_ : default_value(); }
  const T& operator*() const { return get(); }
  const T* operator->() const { return &get(); }
  // The value to change, stored from then on.
  T& edit() {
    if (!value_) value_ = std::make_unique<T>();
    return *value_;
  }
  bool stored() const { return value_ != nullptr; }
  void reset() { value_.reset(); }

  friend bool operator==(const Boxed& a, const Boxed& b) { return a.get() == b.get(); }

 private:
  static const T& default_value() {
    static const T value{};
    return value;
  }
  std::unique_ptr<T> value_;
};

}  // namespace qo::display
