#pragma once
// Raw DEFLATE (level 6) of every entry of a package, spread over worker threads. A large entry is
// cut into fixed 128 KiB chunks; each chunk is compressed with the 32 KiB of content before it as
// its dictionary and ends with a sync flush (the last one finishes the stream), so the chunks
// concatenate into one valid stream per entry. The output depends only on the content: never on
// how many threads run or which thread compresses which chunk.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <vector>

namespace qo::writer {

inline constexpr std::size_t kDeflateChunkBytes = 128 * 1024;

struct DeflatedEntry {
  std::vector<std::uint8_t> data;  // the raw DEFLATE stream
  std::uint32_t crc = 0;           // CRC-32 of the uncompressed content
};

// One result per input, in input order; the index of an entry the compressor failed on. `max_threads` 0 uses the
// machine's cores; every thread started is joined before the call returns.
std::expected<std::vector<DeflatedEntry>, std::size_t> deflate_entries(
    std::span<const std::span<const std::uint8_t>> contents, unsigned max_threads = 0);

}  // namespace qo::writer
