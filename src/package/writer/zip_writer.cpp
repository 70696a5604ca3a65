/*
 * Builds a ZIP archive in one growing byte vector. All names and sizes are checked first; then
 * each entry's local header and data are appended, and last the central directory and the end
 * record. Writing an entry yields a record of its offset, sizes and CRC, from which the directory
 * is written later, so both headers agree. Sizes and offsets are 32-bit, and an archive that
 * outgrows them is refused. On an error the partly built bytes are dropped.
 */
#include "package/writer/zip_writer.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "common/ascii.h"
#include "package/reader/parts/package_entries.h"
#include "package/reader/parts/zip_entry_path.h"
#include "package/writer/entry_deflate.h"
#include "package/zip/zip_format.h"

namespace qo::writer {
namespace {

using zip::kCentralHeaderSignature;
using zip::kEndRecordSignature;
using zip::kLocalHeaderSignature;

// The fixed fields of every entry.
constexpr std::uint16_t kVersion = 20;  // needed to extract, and made by (host system 0)
constexpr std::uint16_t kDosTime = 0;        // 00:00:00
// The DOS date packs years since 1980 above bit 9, the month from bit 5 and the day below: 0 << 9
// | 1 << 5 | 1 = 0x0021. A plain 0 would mean month 0 and day 0.
constexpr std::uint16_t kDosDate = 0x0021;   // 1980-01-01
constexpr std::uint32_t kDirectoryAttribute = 0x10;

constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// The uncompressed size. For a carried entry it must come from the carried record, as the byte
// span may no longer hold the content.
std::uint64_t content_size(const ZipEntryView& entry) {
  return entry.carried ? entry.carried->size : entry.bytes.size();
}

// What the central directory needs to know about an entry already written. The name is borrowed
// from the caller's entry, which must outlive this record.
struct WrittenEntry {
  std::string_view name;
  std::uint16_t flags = 0;
  std::uint16_t method = zip::kDeflatedMethod;
  std::uint32_t crc = 0;
  std::uint32_t compressed_size = 0;
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

// ZIP numbers are little-endian: 0x0021 is written as 21 00.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_name(std::vector<std::uint8_t>& out, std::string_view name) {
  out.insert(out.end(), name.begin(), name.end());
}

// The fields that the local header and the central directory share, from "version needed" to
// the sizes.
void put_entry_fields(std::vector<std::uint8_t>& out, const WrittenEntry& entry) {
  // These fields take 22 bytes, five of 16 bits and three of 32. write_entry overwrites them in
  // place, so their size must not depend on the values.
  put16(out, kVersion);
  put16(out, entry.flags);
  put16(out, entry.method);
  put16(out, kDosTime);
  put16(out, kDosDate);
  put32(out, entry.crc);
  put32(out, entry.compressed_size);
  put32(out, entry.size);
}

bool is_ascii(std::string_view text) {
  for (const char c : text) {
    // The cast matters where char is signed, since bytes from 0x80 up would otherwise compare as
    // negative.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool names_directory(std::string_view name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

std::expected<void, ZipWriteError> check_limits(std::span<const ZipEntryView> entries,
                                                std::uint64_t max_content_bytes) {
  if (entries.size() > zip::MAX_ZIP_ENTRIES) {
    return std::unexpected(ZipWriteError::entry_count(zip::MAX_ZIP_ENTRIES));
  }
  // Holds the comparable paths, so names that differ only in ASCII case, such as "Word/A.xml" and
  // "word/a.xml", count as duplicates.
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
    total += content_size(entry);
    // A total equal to the limit passes: under a limit of 10, sizes 6 and 4 are accepted and one
    // more byte is refused.
    if (total > max_content_bytes) {
      return std::unexpected(ZipWriteError::inflated_size(max_content_bytes));
    }
  }
  return {};
}

std::expected<void, ZipWriteError> check_name_lengths(std::span<const ZipEntryView> entries) {
  for (const auto& entry : entries) {
    // The headers store the name length in 16 bits, so 65535 bytes is the longest name that the
    // later casts keep intact.
    if (entry.name.size() > 0xFFFF) {
      return std::unexpected(ZipWriteError::start_file(std::string(entry.name), "name too long"));
    }
  }
  return {};
}

// Writes the local header and the data: the carried data as it stands, else the content
// compressed now. The local header is written first and its sizes and CRC filled in after.
std::expected<WrittenEntry, ZipWriteError> write_entry(const ZipEntryView& entry, EntryDeflater& deflater,
                                                       std::vector<std::uint8_t>& out) {
  WrittenEntry written;
  written.name = entry.name;
  written.flags = is_ascii(entry.name) ? 0 : zip::kUtf8NameFlag;
  written.size = static_cast<std::uint32_t>(content_size(entry));
  // Fits in 32 bits because the entry before this one would have failed had the archive grown past
  // that.
  written.offset = static_cast<std::uint32_t>(out.size());
  const std::size_t header_at = out.size();
  put32(out, kLocalHeaderSignature);
  put_entry_fields(out, written);
  put16(out, static_cast<std::uint16_t>(entry.name.size()));
  put16(out, 0);  // no extra field
  put_name(out, entry.name);
  const std::size_t data_at = out.size();
  // Carried data is neither inflated nor checked here; its method and CRC are copied and have to
  // describe it correctly.
  if (entry.carried) {
    written.method = entry.carried->method;
    written.crc = entry.carried->crc32;
    out.insert(out.end(), entry.carried->data.begin(), entry.carried->data.end());
  } else {
    // The CRC covers the content before compression, as the format requires.
    written.crc = content_crc32(entry.bytes);
    if (!deflater.deflate_into(entry.bytes, out)) {
      return std::unexpected(ZipWriteError::write(std::string(entry.name), "compression failed"));
    }
  }
  const std::uint64_t compressed = out.size() - data_at;
  // Tested before the size is narrowed below. The second test also covers many small entries that
  // together pass the 32-bit range.
  if (compressed > kMax32 || out.size() > kMax32) {
    return std::unexpected(ZipWriteError::write(std::string(entry.name), "archive too large without ZIP64"));
  }
  written.compressed_size = static_cast<std::uint32_t>(compressed);
  std::vector<std::uint8_t> fields;
  put_entry_fields(fields, written);
  // The put functions only append, so the final fields are built apart and copied over the first
  // ones, 4 bytes in to skip the signature. The header's place is kept as an index because
  // appending the data may have moved the vector's storage.
  std::copy(fields.begin(), fields.end(), out.begin() + static_cast<std::ptrdiff_t>(header_at + 4));
  return written;
}

void write_central_header(const WrittenEntry& entry, std::vector<std::uint8_t>& out) {
  put32(out, kCentralHeaderSignature);
  put16(out, kVersion);  // made by: host system 0, version 2.0
  put_entry_fields(out, entry);
  put16(out, static_cast<std::uint16_t>(entry.name.size()));
  put16(out, 0);  // extra field
  put16(out, 0);  // comment
  put16(out, 0);  // disk number
  put16(out, 0);  // internal attributes
  // With host system 0 the external attributes are DOS ones, so a name ending in a slash of either
  // kind is marked as a directory.
  put32(out, names_directory(entry.name) ? kDirectoryAttribute : 0);
  put32(out, entry.offset);
  put_name(out, entry.name);
}

std::expected<void, ZipWriteError> write_directory(const std::vector<WrittenEntry>& written,
                                                   std::vector<std::uint8_t>& out) {
  const std::uint64_t directory_offset = out.size();
  for (const auto& entry : written) write_central_header(entry, out);
  const std::uint64_t directory_size = out.size() - directory_offset;
  // Checked once the headers are in. The directory's offset and size are both at most the archive
  // size, so this one test covers both casts below.
  if (out.size() > kMax32) {
    return std::unexpected(ZipWriteError::finish("archive too large without ZIP64"));
  }
  put32(out, kEndRecordSignature);
  put16(out, 0);  // this disk
  put16(out, 0);  // the directory's disk
  // The count is written twice, for this disk and for the whole archive, which are the same here.
  // The entry limit checked earlier keeps it within 16 bits.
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
  // Only ASCII letters are folded, so names that differ in the case of other letters stay
  // distinct.
  return ascii_lower(*normalized);
}

std::expected<std::vector<std::uint8_t>, ZipWriteError> write_zip_package(
    std::span<const ZipEntryView> entries) {
  return write_zip_package_capped(entries, zip::MAX_INFLATED_BYTES);
}

std::expected<std::vector<std::uint8_t>, ZipWriteError> write_zip_package_capped(
    std::span<const ZipEntryView> entries, std::uint64_t max_content_bytes) {
  // Both checks run before any compression, so a refused package costs little work.
  if (auto checked = check_limits(entries, max_content_bytes); !checked) {
    return std::unexpected(checked.error());
  }
  if (auto named = check_name_lengths(entries); !named) return std::unexpected(named.error());
  // Room for the headers and the carried data, and a guess at what compressing the rest gives.
  std::size_t archive_bytes = zip::kEndRecordSize;
  for (const ZipEntryView& entry : entries) {
    // The name counts twice because both headers hold it. A 10-byte name with 4000 bytes to
    // compress reserves 30 + 46 + 20 + 1000 = 1096 bytes. A wrong guess costs only a reallocation
    // or some spare memory.
    archive_bytes += zip::kLocalHeaderSize + zip::kCentralHeaderSize + 2 * entry.name.size() +
                     (entry.carried ? entry.carried->data.size() : entry.bytes.size() / 4);
  }
  std::vector<std::uint8_t> out;
  out.reserve(archive_bytes);
  std::vector<WrittenEntry> written;
  written.reserve(entries.size());
  // One deflater serves all entries in turn.
  EntryDeflater deflater;
  for (const ZipEntryView& entry : entries) {
    auto done = write_entry(entry, deflater, out);
    if (!done) return std::unexpected(done.error());
    // Records are kept in entry order, so the directory lists the entries in the order of their
    // data.
    written.push_back(*done);
  }
  if (auto finished = write_directory(written, out); !finished) {
    return std::unexpected(finished.error());
  }
  return out;
}

}  // namespace qo::writer
