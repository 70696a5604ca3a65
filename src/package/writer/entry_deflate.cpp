/*
 * Compresses entry contents onto the end of a caller's buffer through a libdeflate compressor that
 * the object owns from construction to destruction, and computes checksums apart from it.
 */
#include "package/writer/entry_deflate.h"

#include <libdeflate.h>

namespace qo::writer {
namespace {

constexpr int kDeflateLevel = 6;

}  // namespace

EntryDeflater::EntryDeflater() : compressor_(libdeflate_alloc_compressor(kDeflateLevel)) {}

EntryDeflater::~EntryDeflater() { libdeflate_free_compressor(compressor_); }

bool EntryDeflater::deflate_into(std::span<const std::uint8_t> content, std::vector<std::uint8_t>& out) {
  // libdeflate returns null when it cannot allocate, so a failed construction shows up here as
  // false on every call.
  if (compressor_ == nullptr) return false;
  const std::size_t start = out.size();
  // Grows by the worst case first, since the compressor writes into fixed space.
  out.resize(start + libdeflate_deflate_compress_bound(compressor_, content.size()));
  const std::size_t written = libdeflate_deflate_compress(compressor_, content.data(), content.size(),
                                                          out.data() + start, out.size() - start);
  // The bound always suffices; nothing written means the compressor failed.
  out.resize(written == 0 ? start : start + written);
  return written != 0;
}

std::uint32_t content_crc32(std::span<const std::uint8_t> content) {
  return libdeflate_crc32(0, content.data(), content.size());
}

}  // namespace qo::writer
