#include "package/zip/entry_reader.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

#include "package/zip/central_entry.h"
#include "package/zip/whole_inflater.h"
#include "package/zip/zip_format.h"

namespace qo::zip {
namespace {

constexpr std::size_t kFirstOutputChunk = 64 * 1024;
constexpr std::size_t kLargestOutputChunk = 16 * 1024 * 1024;
constexpr std::size_t kLargestInputChunk = 1u << 30;  // zlib counts in 32-bit units

std::size_t clamp_to_size(std::uint64_t value) {
  return static_cast<std::size_t>(std::min<std::uint64_t>(value, SIZE_MAX));
}

// Owns one raw-DEFLATE zlib stream for the length of a read.
class RawInflater {
 public:
  RawInflater() { ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
  ~RawInflater() {
    if (ready_) inflateEnd(&stream_);
  }
  RawInflater(const RawInflater&) = delete;
  RawInflater& operator=(const RawInflater&) = delete;

  bool ready() const { return ready_; }
  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

std::uint64_t most_inflated_bytes(std::uint64_t deflated_bytes) {
  // Each bit of a stream yields at most 129 bytes: a literal takes at least one bit for one byte,
  // a match of the longest length (258) at least two bits.
  constexpr std::uint64_t kMostBytesPerDeflatedByte = 8 * 129;
  return deflated_bytes > UINT64_MAX / kMostBytesPerDeflatedByte ? UINT64_MAX
                                                                 : deflated_bytes * kMostBytesPerDeflatedByte;
}

bool EntryReader::is_directory() const {
  return !name_.empty() && (name_.back() == '/' || name_.back() == '\\');
}

std::expected<ByteBuffer, ZipError> EntryReader::read_up_to(
    std::uint64_t max_bytes) const {
  const WholeInflater inflater;
  return read_up_to(max_bytes, inflater);
}

std::expected<ByteBuffer, ZipError> EntryReader::read_up_to(
    std::uint64_t max_bytes, const WholeInflater& inflater) const {
  return method_ == kStoredMethod ? read_stored(max_bytes)
                                          : read_deflated(max_bytes, inflater);
}

std::expected<void, ZipError> EntryReader::check_crc(std::span<const std::uint8_t> data) const {
  if (libdeflate_crc32(0, data.data(), data.size()) != crc32_) {
    return std::unexpected(ZipError::io("invalid checksum"));
  }
  return {};
}

bool EntryReader::is_stored() const { return method_ == kStoredMethod; }

std::expected<std::span<const std::uint8_t>, ZipError> EntryReader::stored_up_to(
    std::uint64_t max_bytes) const {
  const std::span<const std::uint8_t> data =
      compressed_.first(std::min(compressed_.size(), clamp_to_size(max_bytes)));
  if (data.size() == compressed_.size()) {
    if (auto crc = check_crc(data); !crc) return std::unexpected(crc.error());
  }
  return data;
}

std::expected<ByteBuffer, ZipError> EntryReader::read_stored(
    std::uint64_t max_bytes) const {
  auto data = stored_up_to(max_bytes);
  if (!data) return std::unexpected(data.error());
  return ByteBuffer(data->begin(), data->end());
}

// A stream that ends within the size the archive declares, and whose data matches the checksum, is
// inflated in one call, several times faster than a stream read. A claim no larger than the entry's
// data could inflate to is inflated straight into the entry's bytes: even when false it costs no
// more memory than a true entry of that size could. A larger claim is inflated into a buffer left
// uninitialised, so it costs address space but no memory. Anything else (a longer stream, a fault,
// a claim past the cap) gives nothing here, and the stream read then reports exactly as it does.
std::optional<ByteBuffer> EntryReader::inflate_whole(
    std::uint64_t max_bytes, const WholeInflater& inflater) const {
  if (declared_size_ > max_bytes || declared_size_ > SIZE_MAX) return std::nullopt;
  if (inflater.get() == nullptr) return std::nullopt;
  const auto room = static_cast<std::size_t>(declared_size_);
  ByteBuffer out;
  std::unique_ptr<std::uint8_t[]> buffer;
  std::uint8_t* target = nullptr;
  if (room < kFirstOutputChunk || declared_size_ <= most_inflated_bytes(compressed_.size())) {
    out.resize(room == 0 ? 1 : room);
    target = out.data();
  } else {
    buffer.reset(new (std::nothrow) std::uint8_t[room]);
    if (buffer == nullptr) return std::nullopt;
    target = buffer.get();
  }
  std::size_t produced = 0;
  const libdeflate_result result = libdeflate_deflate_decompress_ex(
      inflater.get(), compressed_.data(), compressed_.size(), target, room, nullptr, &produced);
  if (result != LIBDEFLATE_SUCCESS) return std::nullopt;
  if (buffer == nullptr) {
    out.resize(produced);
    if (produced != room) out.shrink_to_fit();  // a false claim keeps no spare room
  } else {
    out.assign(buffer.get(), buffer.get() + produced);
  }
  if (!check_crc(out)) return std::nullopt;
  return out;
}

std::expected<ByteBuffer, ZipError> EntryReader::read_deflated(
    std::uint64_t max_bytes, const WholeInflater& whole_inflater) const {
  if (auto whole = inflate_whole(max_bytes, whole_inflater)) return std::move(*whole);
  RawInflater inflater;
  if (!inflater.ready()) return std::unexpected(ZipError::io("could not start inflating"));
  z_stream& stream = inflater.stream();
  const std::size_t limit = clamp_to_size(max_bytes);
  ByteBuffer out;
  std::size_t consumed = 0;
  // A truthful declared size, plus one byte, lets the first call reach the stream's end; a
  // claim only ever shrinks the first buffer below the usual first chunk.
  std::size_t room_wanted = declared_size_ < kFirstOutputChunk
                            ? static_cast<std::size_t>(declared_size_) + 1
                            : kFirstOutputChunk;
  std::size_t chunk = kFirstOutputChunk;
  while (out.size() < limit) {
    if (stream.avail_in == 0 && consumed < compressed_.size()) {
      const std::size_t take = std::min(compressed_.size() - consumed, kLargestInputChunk);
      stream.next_in = const_cast<Bytef*>(compressed_.data() + consumed);
      stream.avail_in = static_cast<uInt>(take);
      consumed += take;
    }
    const std::size_t produced = out.size();
    const std::size_t room = std::min(limit - produced, room_wanted);
    out.resize(produced + room);
    stream.next_out = out.data() + produced;
    stream.avail_out = static_cast<uInt>(room);
    // Z_FINISH keeps no sliding window when the stream ends within this call; otherwise inflating
    // goes on as with Z_NO_FLUSH, but an unfinished call reports Z_BUF_ERROR.
    const int status = inflate(&stream, Z_FINISH);
    const bool output_left = stream.avail_out != 0;
    out.resize(produced + (room - stream.avail_out));
    if (status == Z_STREAM_END) {
      if (auto crc = check_crc(out); !crc) return std::unexpected(crc.error());
      return out;
    }
    if (status == Z_BUF_ERROR && output_left && stream.avail_in == 0 &&
        consumed == compressed_.size()) {
      return std::unexpected(ZipError::io("unexpected end of file"));
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      return std::unexpected(ZipError::io(status == Z_MEM_ERROR ? "out of memory"
                                                                : "corrupt deflate stream"));
    }
    room_wanted = chunk;
    chunk = std::min(chunk * 2, kLargestOutputChunk);
  }
  return out;  // stopped at the cap: the stream's end and checksum are not reached
}

}  // namespace qo::zip
