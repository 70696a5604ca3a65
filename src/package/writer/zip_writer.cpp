#include "package/writer/zip_writer.h"

#include <zlib.h>

#include <limits>
#include <unordered_set>

#include "common/unicode_case.h"
#include "package/reader/package_entries.h"
#include "package/reader/zip_entry_path.h"

namespace qo::writer {
namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndRecordSignature = 0x06054b50;

// The fixed fields of every entry.
constexpr std::uint16_t kVersion = 20;  // needed to extract, and made by (host system 0)
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kUtf8NameFlag = 1u << 11;
constexpr std::uint16_t kDosTime = 0;        // 00:00:00
constexpr std::uint16_t kDosDate = 0x0021;   // 1980-01-01
constexpr std::uint32_t kDirectoryAttribute = 0x10;
constexpr int kCompressionLevel = 6;
constexpr int kMemoryLevel = 8;

constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

struct WrittenEntry {
  std::string_view name;
  std::uint16_t flags = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressed_size = 0;
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void patch32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void put_name(std::vector<std::uint8_t>& out, std::string_view name) {
  out.insert(out.end(), name.begin(), name.end());
}

// The fields that the local header and the central directory share, from "version needed" to
// the CRC.
void put_entry_fields(std::vector<std::uint8_t>& out, std::uint16_t flags, std::uint32_t crc) {
  put16(out, kVersion);
  put16(out, flags);
  put16(out, kDeflated);
  put16(out, kDosTime);
  put16(out, kDosDate);
  put32(out, crc);
}

bool is_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool names_directory(std::string_view name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

std::uint32_t crc_of(std::span<const std::uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB per call; the content limit keeps entries far below that.
  crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
  return static_cast<std::uint32_t>(crc);
}

std::expected<void, ZipWriteError> check_limits(std::span<const ZipEntryView> entries,
                                                std::uint64_t max_content_bytes) {
  if (entries.size() > reader::MAX_ZIP_ENTRIES) {
    return std::unexpected(ZipWriteError::entry_count(reader::MAX_ZIP_ENTRIES));
  }
  std::unordered_set<std::string> paths;
  std::uint64_t total = 0;
  for (const auto& entry : entries) {
    auto path = comparable_entry_path(entry.name);
    if (!path) {
      return std::unexpected(ZipWriteError::unsafe_path(std::string(entry.name)));
    }
    if (!paths.insert(std::move(*path)).second) {
      return std::unexpected(ZipWriteError::duplicate_path(std::string(entry.name)));
    }
    total += entry.bytes.size();
    if (total > max_content_bytes) {
      return std::unexpected(ZipWriteError::inflated_size(max_content_bytes));
    }
  }
  return {};
}

// Raw DEFLATE streams, one per entry, from one compressor reset between entries.
class Deflater {
 public:
  Deflater() {
    ok_ = deflateInit2(&stream_, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, kMemoryLevel,
                       Z_DEFAULT_STRATEGY) == Z_OK;
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater() {
    if (ok_) deflateEnd(&stream_);
  }

  // Appends the compressed bytes to `out`; false when zlib fails.
  bool compress(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out) {
    if (!ok_ || deflateReset(&stream_) != Z_OK) return false;
    const std::size_t start = out.size();
    const uLong bound = deflateBound(&stream_, static_cast<uLong>(bytes.size()));
    out.resize(start + bound);
    stream_.next_in = const_cast<Bytef*>(bytes.data());
    stream_.avail_in = static_cast<uInt>(bytes.size());
    stream_.next_out = out.data() + start;
    stream_.avail_out = static_cast<uInt>(bound);
    const int status = deflate(&stream_, Z_FINISH);
    out.resize(start + (bound - stream_.avail_out));
    return status == Z_STREAM_END;
  }

 private:
  z_stream stream_{};
  bool ok_ = false;
};

std::expected<WrittenEntry, ZipWriteError> write_entry(const ZipEntryView& entry, Deflater& deflater,
                                                       std::vector<std::uint8_t>& out) {
  if (entry.name.size() > 0xFFFF) {
    return std::unexpected(ZipWriteError::start_file(std::string(entry.name), "name too long"));
  }
  WrittenEntry written;
  written.name = entry.name;
  written.flags = is_ascii(entry.name) ? 0 : kUtf8NameFlag;
  written.crc = crc_of(entry.bytes);
  written.size = static_cast<std::uint32_t>(entry.bytes.size());
  written.offset = static_cast<std::uint32_t>(out.size());

  put32(out, kLocalHeaderSignature);
  put_entry_fields(out, written.flags, written.crc);
  const std::size_t compressed_size_at = out.size();
  put32(out, 0);  // compressed size, known once the data is written
  put32(out, written.size);
  put16(out, static_cast<std::uint16_t>(entry.name.size()));
  put16(out, 0);  // no extra field
  put_name(out, entry.name);

  const std::size_t data_start = out.size();
  if (!deflater.compress(entry.bytes, out)) {
    return std::unexpected(ZipWriteError::write(std::string(entry.name), "compression failed"));
  }
  const std::uint64_t compressed = out.size() - data_start;
  if (compressed > kMax32 || out.size() > kMax32) {
    return std::unexpected(
        ZipWriteError::write(std::string(entry.name), "archive too large without ZIP64"));
  }
  written.compressed_size = static_cast<std::uint32_t>(compressed);
  patch32(out, compressed_size_at, written.compressed_size);
  return written;
}

void write_central_header(const WrittenEntry& entry, std::vector<std::uint8_t>& out) {
  put32(out, kCentralHeaderSignature);
  put16(out, kVersion);  // made by: host system 0, version 2.0
  put_entry_fields(out, entry.flags, entry.crc);
  put32(out, entry.compressed_size);
  put32(out, entry.size);
  put16(out, static_cast<std::uint16_t>(entry.name.size()));
  put16(out, 0);  // extra field
  put16(out, 0);  // comment
  put16(out, 0);  // disk number
  put16(out, 0);  // internal attributes
  put32(out, names_directory(entry.name) ? kDirectoryAttribute : 0);
  put32(out, entry.offset);
  put_name(out, entry.name);
}

std::expected<void, ZipWriteError> write_directory(const std::vector<WrittenEntry>& written,
                                                   std::vector<std::uint8_t>& out) {
  const std::uint64_t directory_offset = out.size();
  for (const auto& entry : written) write_central_header(entry, out);
  const std::uint64_t directory_size = out.size() - directory_offset;
  if (out.size() > kMax32) {
    return std::unexpected(ZipWriteError::finish("archive too large without ZIP64"));
  }
  put32(out, kEndRecordSignature);
  put16(out, 0);  // this disk
  put16(out, 0);  // the directory's disk
  put16(out, static_cast<std::uint16_t>(written.size()));
  put16(out, static_cast<std::uint16_t>(written.size()));
  put32(out, static_cast<std::uint32_t>(directory_size));
  put32(out, static_cast<std::uint32_t>(directory_offset));
  put16(out, 0);  // no archive comment
  return {};
}

}  // namespace

std::optional<std::string> comparable_entry_path(std::string_view name) {
  auto normalized = reader::normalize_zip_entry_path(name);
  if (!normalized) return std::nullopt;
  return to_lower_unicode(*normalized);
}

std::expected<std::vector<std::uint8_t>, ZipWriteError> write_zip_package(
    std::span<const ZipEntryView> entries) {
  return write_zip_package_capped(entries, reader::MAX_INFLATED_BYTES);
}

std::expected<std::vector<std::uint8_t>, ZipWriteError> write_zip_package_capped(
    std::span<const ZipEntryView> entries, std::uint64_t max_content_bytes) {
  if (auto checked = check_limits(entries, max_content_bytes); !checked) {
    return std::unexpected(checked.error());
  }
  std::vector<std::uint8_t> out;
  std::vector<WrittenEntry> written;
  written.reserve(entries.size());
  Deflater deflater;
  for (const auto& entry : entries) {
    auto done = write_entry(entry, deflater, out);
    if (!done) return std::unexpected(done.error());
    written.push_back(*done);
  }
  if (auto finished = write_directory(written, out); !finished) {
    return std::unexpected(finished.error());
  }
  return out;
}

}  // namespace qo::writer
