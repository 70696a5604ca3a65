#pragma once
// The inflated bytes of one opened entry. Stored and DEFLATE data are read from the archive's
// buffer; the CRC-32 of the central directory is checked whenever the data is read to its end.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/byte_buffer.h"
#include "package/zip/zip_error.h"

namespace qo::zip {

class WholeInflater;

// The most bytes a raw DEFLATE stream of `deflated_bytes` bytes can inflate to.
std::uint64_t most_inflated_bytes(std::uint64_t deflated_bytes);

class EntryReader {
 public:
  // `declared_size` is the size the archive claims; it only sizes the first output buffer, which
  // never exceeds a small fixed chunk whatever the claim.
  EntryReader(std::string name, std::uint16_t method, std::uint32_t crc32,
              std::span<const std::uint8_t> compressed, std::uint64_t declared_size = 0)
      : name_(std::move(name)),
        method_(method),
        crc32_(crc32),
        compressed_(compressed),
        declared_size_(declared_size) {}

  const std::string& name() const { return name_; }
  // The name itself, for a caller that keeps it past the reader.
  std::string take_name() && { return std::move(name_); }
  // The entry's data as the archive holds it, with its method and the CRC-32 of the inflated
  // bytes, so a writer can carry the entry without compressing it again.
  std::uint16_t method() const { return method_; }
  std::uint32_t stored_crc32() const { return crc32_; }
  std::span<const std::uint8_t> compressed() const { return compressed_; }
  // True for a directory entry: a non-empty name ending in "/" or "\".
  bool is_directory() const;

  // Inflates at most `max_bytes` bytes. The output grows with what the data actually yields, never
  // with a size the archive declares. Fewer than `max_bytes` bytes means the entry ended.
  std::expected<ByteBuffer, ZipError> read_up_to(std::uint64_t max_bytes) const;
  // The same with the caller's decompressor, which a read of many entries makes only once.
  std::expected<ByteBuffer, ZipError> read_up_to(std::uint64_t max_bytes,
                                                                const WholeInflater& inflater) const;
  // A stored (uncompressed) entry's bytes where they stand in the archive, as read_up_to would
  // give them, checked alike: the caller keeps the archive's buffer for as long as it keeps them.
  bool is_stored() const;
  std::expected<std::span<const std::uint8_t>, ZipError> stored_up_to(std::uint64_t max_bytes) const;

 private:
  std::expected<ByteBuffer, ZipError> read_stored(std::uint64_t max_bytes) const;
  std::expected<ByteBuffer, ZipError> read_deflated(
      std::uint64_t max_bytes, const WholeInflater& whole_inflater) const;
  std::optional<ByteBuffer> inflate_whole(std::uint64_t max_bytes,
                                                         const WholeInflater& inflater) const;
  std::expected<void, ZipError> check_crc(std::span<const std::uint8_t> data) const;

  std::string name_;
  std::uint16_t method_;
  std::uint32_t crc32_;
  std::span<const std::uint8_t> compressed_;
  std::uint64_t declared_size_;
};

}  // namespace qo::zip
