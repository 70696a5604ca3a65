#pragma once
// Bytes held as a buffer of their own, or viewed where they stand in bytes that their holder keeps
// alive and unchanged for as long as these live, so that what already holds them need not be
// copied: a document views the package its caller keeps, and a package entry stored without
// compression views its data in the package. A buffer of their own can also be shared with
// another holder (see share()), so that both keep it without a copy.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

namespace qo {

template <class Buffer>
class HeldBytes {
 public:
  HeldBytes() = default;
  HeldBytes(Buffer owned) : owned_(std::move(owned)) {}
  // As a buffer is built: from a range of bytes, or from the bytes themselves.
  template <class Iterator>
  HeldBytes(Iterator first, Iterator last) : owned_(first, last) {}
  HeldBytes(std::initializer_list<std::uint8_t> bytes) : owned_(bytes) {}
  static HeldBytes viewing(std::span<const std::uint8_t> bytes) {
    HeldBytes viewed;
    viewed.viewed_ = bytes;
    viewed.viewing_ = true;
    return viewed;
  }

  std::span<const std::uint8_t> span() const noexcept {
    if (shared_) return std::span<const std::uint8_t>(*shared_);
    return viewing_ ? viewed_ : std::span<const std::uint8_t>(owned_);
  }
  operator std::span<const std::uint8_t>() const noexcept { return span(); }
  const std::uint8_t* data() const noexcept { return span().data(); }
  std::size_t size() const noexcept { return span().size(); }
  bool empty() const noexcept { return size() == 0; }
  const std::uint8_t* begin() const noexcept { return data(); }
  const std::uint8_t* end() const noexcept { return data() + size(); }
  bool is_view() const noexcept { return viewing_; }

  // The bytes as a buffer the caller shares: a buffer of their own becomes shared with these
  // bytes (the bytes are not copied), while viewed bytes are copied into a new buffer, as their
  // holder keeps them alive only as long as these.
  std::shared_ptr<const Buffer> share() {
    if (viewing_) {
      // Sized first and filled in one copy: a buffer that leaves new bytes unwritten would
      // otherwise be filled a byte at a time.
      Buffer copy;
      copy.resize(viewed_.size());
      if (!viewed_.empty()) std::memcpy(copy.data(), viewed_.data(), viewed_.size());
      return std::make_shared<const Buffer>(std::move(copy));
    }
    if (!shared_) shared_ = std::make_shared<const Buffer>(std::exchange(owned_, Buffer()));
    return shared_;
  }

  friend bool operator==(const HeldBytes& a, const HeldBytes& b) {
    return std::ranges::equal(a.span(), b.span());
  }

 private:
  Buffer owned_;
  std::shared_ptr<const Buffer> shared_;  // set instead of owned_ once shared
  std::span<const std::uint8_t> viewed_;
  bool viewing_ = false;
};

}  // namespace qo
