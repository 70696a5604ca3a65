#pragma once
// The bytes of a kept package entry: its own buffer, or a view of a stored (uncompressed) entry's
// data where it stands in the package, when the package's holder keeps those bytes alive and
// unchanged for as long as the entry lives. A package's pictures are often stored, and a view
// spares a copy of each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

#include "common/byte_buffer.h"

namespace qo::reader {

class EntryBytes {
 public:
  EntryBytes() = default;
  EntryBytes(ByteBuffer owned) : owned_(std::move(owned)) {}
  // As a buffer is built: from a range of bytes, or from the bytes themselves.
  template <class Iterator>
  EntryBytes(Iterator first, Iterator last) : owned_(first, last) {}
  EntryBytes(std::initializer_list<std::uint8_t> bytes) : owned_(bytes) {}
  static EntryBytes viewing(std::span<const std::uint8_t> bytes) {
    EntryBytes viewed;
    viewed.viewed_ = bytes;
    viewed.viewing_ = true;
    return viewed;
  }

  std::span<const std::uint8_t> span() const noexcept {
    return viewing_ ? viewed_ : std::span<const std::uint8_t>(owned_);
  }
  operator std::span<const std::uint8_t>() const noexcept { return span(); }
  const std::uint8_t* data() const noexcept { return span().data(); }
  std::size_t size() const noexcept { return span().size(); }
  bool empty() const noexcept { return size() == 0; }
  const std::uint8_t* begin() const noexcept { return data(); }
  const std::uint8_t* end() const noexcept { return data() + size(); }
  bool is_view() const noexcept { return viewing_; }

  friend bool operator==(const EntryBytes& a, const EntryBytes& b) {
    return std::ranges::equal(a.span(), b.span());
  }

 private:
  ByteBuffer owned_;
  std::span<const std::uint8_t> viewed_;
  bool viewing_ = false;
};

}  // namespace qo::reader
