#pragma once
// Raw DEFLATE at level 6 of one entry's content, as one whole stream, on the calling thread. A
// save reuses one compressor for every entry it compresses; the output depends only on the
// content.
#include <cstdint>
#include <span>
#include <vector>

struct libdeflate_compressor;

namespace qo::writer {

class EntryDeflater {
 public:
  EntryDeflater();
  ~EntryDeflater();
  EntryDeflater(const EntryDeflater&) = delete;
  EntryDeflater& operator=(const EntryDeflater&) = delete;

  // Appends the compressed content to `out`; false when the compressor fails, with `out` as it
  // was.
  bool deflate_into(std::span<const std::uint8_t> content, std::vector<std::uint8_t>& out);

 private:
  libdeflate_compressor* compressor_ = nullptr;
};

// The CRC-32 of the content.
std::uint32_t content_crc32(std::span<const std::uint8_t> content);

}  // namespace qo::writer
