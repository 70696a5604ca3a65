#pragma once
// What pagination returns instead of a result. The binding shows it as "unsupported: {}" or
// "invalid: {}".
#include <cstdint>
#include <expected>
#include <string>

namespace qo::layout {

struct LayoutFailure {
  enum class Kind : std::uint8_t { Unsupported, Invalid };
  Kind kind = Kind::Invalid;
  std::string message;

  static LayoutFailure invalid(std::string message) { return {Kind::Invalid, std::move(message)}; }
  static LayoutFailure unsupported(std::string message) { return {Kind::Unsupported, std::move(message)}; }
  // The text the binding shows.
  std::string display() const { return (kind == Kind::Invalid ? "invalid: " : "unsupported: ") + message; }

  bool operator==(const LayoutFailure&) const = default;
};

template <class T>
using LayoutOutcome = std::expected<T, LayoutFailure>;
using LayoutStatus = std::expected<void, LayoutFailure>;

}  // namespace qo::layout
