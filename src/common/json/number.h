#pragma once
// A JSON number in one of its three kinds. Non-negative integers are always held as U64, so
// comparing kinds is enough to tell an unsigned from a negative integer.
#include <cstdint>

namespace qo::json {

struct Number {
  enum class Kind : std::uint8_t { U64, I64, F64 };

  Kind kind = Kind::U64;
  union {
    std::uint64_t u = 0;
    std::int64_t i;
    double f;
  };

  static constexpr Number from_u64(std::uint64_t value) {
    Number n;
    n.u = value;
    return n;
  }
  static constexpr Number from_i64(std::int64_t value) {
    if (value >= 0) return from_u64(static_cast<std::uint64_t>(value));
    Number n;
    n.kind = Kind::I64;
    n.i = value;
    return n;
  }
  static constexpr Number from_f64(double value) {
    Number n;
    n.kind = Kind::F64;
    n.f = value;
    return n;
  }

  bool is_integer() const { return kind != Kind::F64; }
  // The nearest double to the number.
  double as_f64() const {
    switch (kind) {
      case Kind::U64: return static_cast<double>(u);
      case Kind::I64: return static_cast<double>(i);
      case Kind::F64: break;
    }
    return f;
  }

  // Equal only within one kind: an integer never equals a float.
  friend bool operator==(const Number& a, const Number& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
      case Kind::U64: return a.u == b.u;
      case Kind::I64: return a.i == b.i;
      case Kind::F64: break;
    }
    return a.f == b.f;
  }
};

}  // namespace qo::json
