#pragma once
// The opened package's bytes, which a document keeps for its whole life: its own copy, or bytes
// that whoever holds the document keeps alive and unchanged for as long as it lives (the Python
// binding keeps the caller's bytes object), so that an open need not copy the package.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace qo::edit {

class PackageBytes {
 public:
  PackageBytes() = default;
  PackageBytes(std::vector<std::uint8_t> owned) : owned_(std::move(owned)), view_(owned_) {}
  // Bytes the caller keeps alive and unchanged while the holder of these lives.
  static PackageBytes viewing(std::span<const std::uint8_t> bytes) {
    PackageBytes viewed;
    viewed.view_ = bytes;
    return viewed;
  }

  // A moved vector keeps its buffer, so the view moves along with it; the source views nothing.
  PackageBytes(PackageBytes&& other) noexcept
      : owned_(std::move(other.owned_)), view_(std::exchange(other.view_, {})) {}
  PackageBytes& operator=(PackageBytes&& other) noexcept {
    owned_ = std::move(other.owned_);
    view_ = std::exchange(other.view_, {});
    return *this;
  }
  PackageBytes(const PackageBytes&) = delete;
  PackageBytes& operator=(const PackageBytes&) = delete;

  std::span<const std::uint8_t> bytes() const noexcept { return view_; }

 private:
  std::vector<std::uint8_t> owned_;
  std::span<const std::uint8_t> view_;
};

}  // namespace qo::edit
