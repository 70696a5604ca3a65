#pragma once
// Test-only ZIP writer: builds small archives in memory and can set flags, methods, sizes, CRCs
// and ZIP64 fields on purpose, so readers can be tested against damaged or unusual archives.
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qo::test {

struct ZipFixtureEntry {
  std::string name{};
  std::string data{};  // the entry's content before compression
  std::uint16_t method = 8;  // 0 stored, 8 DEFLATE; any other number is written as given
  std::uint16_t flags = 0;   // general-purpose flags (bit 0 encrypted, bit 11 UTF-8 name)
  bool data_descriptor = false;  // zero CRC and sizes in the local header, a descriptor after
  bool zip64 = false;            // saturated 32-bit fields, real values in the ZIP64 extra field
  std::optional<std::string> payload{};             // written instead of the compressed data
  std::optional<std::uint32_t> crc32{};             // central and local CRC override
  std::optional<std::uint64_t> compressed_size{};   // central size overrides
  std::optional<std::uint64_t> uncompressed_size{};
};

struct ZipFixtureOptions {
  std::string comment{};
  bool zip64_end = false;    // ZIP64 end record and locator before the end record
  std::string trailing{};    // bytes after the end record and its comment
};

namespace zip_fixture_detail {

inline void put16(std::string& out, std::uint64_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void put32(std::string& out, std::uint64_t v) {
  put16(out, v & 0xFFFF);
  put16(out, (v >> 16) & 0xFFFF);
}
inline void put64(std::string& out, std::uint64_t v) {
  put32(out, v & 0xFFFFFFFF);
  put32(out, v >> 32);
}

}  // namespace zip_fixture_detail

// Raw DEFLATE (no zlib header) of `data`.
inline std::string deflate_raw(const std::string& data) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

inline std::uint32_t crc32_of(const std::string& data) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

inline std::string build_zip(const std::vector<ZipFixtureEntry>& entries,
                             const ZipFixtureOptions& options = {}) {
  using namespace zip_fixture_detail;
  std::string out;
  std::string directory;
  for (const ZipFixtureEntry& e : entries) {
    const std::string payload =
        e.payload ? *e.payload : (e.method == 8 ? deflate_raw(e.data) : e.data);
    const std::uint32_t crc = e.crc32.value_or(crc32_of(e.data));
    const std::uint64_t compressed = e.compressed_size.value_or(payload.size());
    const std::uint64_t uncompressed = e.uncompressed_size.value_or(e.data.size());
    const std::uint64_t offset = out.size();
    const std::uint16_t flags = e.flags | (e.data_descriptor ? 0x0008 : 0);
    std::string zip64_extra;
    if (e.zip64) {
      put16(zip64_extra, 0x0001);
      put16(zip64_extra, 24);
      put64(zip64_extra, uncompressed);
      put64(zip64_extra, compressed);
      put64(zip64_extra, offset);
    }
    const auto size32 = [&](std::uint64_t v) { return e.zip64 ? 0xFFFFFFFFu : v; };

    put32(out, 0x04034b50);
    put16(out, e.zip64 ? 45 : 20);
    put16(out, flags);
    put16(out, e.method);
    put32(out, 0);  // time and date
    put32(out, e.data_descriptor ? 0 : crc);
    put32(out, e.data_descriptor ? 0 : size32(compressed));
    put32(out, e.data_descriptor ? 0 : size32(uncompressed));
    put16(out, e.name.size());
    put16(out, 0);
    out += e.name;
    out += payload;
    if (e.data_descriptor) {
      put32(out, 0x08074b50);
      put32(out, crc);
      put32(out, compressed);
      put32(out, uncompressed);
    }

    put32(directory, 0x02014b50);
    put16(directory, e.zip64 ? 45 : 20);
    put16(directory, e.zip64 ? 45 : 20);
    put16(directory, flags);
    put16(directory, e.method);
    put32(directory, 0);
    put32(directory, crc);
    put32(directory, size32(compressed));
    put32(directory, size32(uncompressed));
    put16(directory, e.name.size());
    put16(directory, zip64_extra.size());
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk start
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    put32(directory, size32(offset));
    directory += e.name;
    directory += zip64_extra;
  }
  const std::uint64_t directory_offset = out.size();
  out += directory;
  if (options.zip64_end) {
    const std::uint64_t record_offset = out.size();
    put32(out, 0x06064b50);
    put64(out, 44);
    put16(out, 45);
    put16(out, 45);
    put32(out, 0);
    put32(out, 0);
    put64(out, entries.size());
    put64(out, entries.size());
    put64(out, directory.size());
    put64(out, directory_offset);
    put32(out, 0x07064b50);
    put32(out, 0);
    put64(out, record_offset);
    put32(out, 1);
  }
  const bool saturate = options.zip64_end;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, saturate ? 0xFFFF : entries.size());
  put16(out, saturate ? 0xFFFF : entries.size());
  put32(out, saturate ? 0xFFFFFFFF : directory.size());
  put32(out, saturate ? 0xFFFFFFFF : directory_offset);
  put16(out, options.comment.size());
  out += options.comment;
  out += options.trailing;
  return out;
}

// An archive of DEFLATE entries, each given as name and content.
inline std::string zip_of(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<ZipFixtureEntry> entries;
  for (const auto& [name, data] : files) entries.push_back({.name = name, .data = data});
  return build_zip(entries);
}

}  // namespace qo::test
