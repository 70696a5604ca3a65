#include "package/zip/archive.h"

#include <algorithm>
#include <optional>

#include "package/zip/byte_cursor.h"
#include "package/zip/entry_name.h"
#include "package/zip/zip_format.h"

namespace qo::zip {
namespace {

struct DirectoryLocation {
  std::uint64_t entry_count = 0;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
  std::uint64_t end = 0;  // where the records after the directory begin
  bool one_disk = true;   // whether the record says the archive lies on one disk
};

std::uint32_t u32_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 4) return 0;
  ByteCursor cursor(bytes.subspan(offset));
  return cursor.u32();
}

std::expected<DirectoryLocation, ZipError> read_zip64_end_record(std::span<const std::uint8_t> bytes,
                                                                 std::size_t locator_at) {
  ByteCursor locator(bytes.subspan(locator_at, kZip64LocatorSize));
  locator.skip(kSignatureSize);
  const std::uint32_t record_disk = locator.u32();
  const std::uint64_t record_at = locator.u64();
  const std::uint32_t disk_count = locator.u32();
  if (record_disk != 0 || disk_count > 1) {
    return std::unexpected(ZipError::unsupported("multi-disk archives are not supported"));
  }
  if (record_at > locator_at || locator_at - record_at < kZip64EndRecordSize ||
      u32_at(bytes, record_at) != kZip64EndRecordSignature) {
    return std::unexpected(ZipError::invalid("invalid ZIP64 end of central directory record"));
  }
  ByteCursor record(bytes.subspan(record_at, kZip64EndRecordSize));
  record.skip(kSignatureSize + 8 + 2 + 2);  // record size, versions
  const std::uint32_t disk = record.u32();
  const std::uint32_t directory_disk = record.u32();
  const std::uint64_t entries_on_disk = record.u64();
  DirectoryLocation location;
  location.entry_count = record.u64();
  location.size = record.u64();
  location.offset = record.u64();
  location.end = record_at;
  location.one_disk = disk == 0 && directory_disk == 0 && entries_on_disk == location.entry_count;
  return location;
}

// The directory that the end record at `end_at` describes, through the ZIP64 records when a
// locator stands before it.
std::expected<DirectoryLocation, ZipError> read_end_record(std::span<const std::uint8_t> bytes,
                                                           std::size_t end_at) {
  if (end_at >= kZip64LocatorSize &&
      u32_at(bytes, end_at - kZip64LocatorSize) == kZip64LocatorSignature) {
    return read_zip64_end_record(bytes, end_at - kZip64LocatorSize);
  }
  ByteCursor record(bytes.subspan(end_at, kEndRecordSize));
  record.skip(kSignatureSize);
  const std::uint16_t disk = record.u16();
  const std::uint16_t directory_disk = record.u16();
  const std::uint16_t entries_on_disk = record.u16();
  DirectoryLocation location;
  location.entry_count = record.u16();
  location.size = record.u32();
  location.offset = record.u32();
  location.end = end_at;
  location.one_disk = disk == 0 && directory_disk == 0 && entries_on_disk == location.entry_count;
  return location;
}

std::expected<void, ZipError> check_directory_bounds(const DirectoryLocation& location) {
  if (location.offset > location.end || location.end - location.offset < location.size) {
    return std::unexpected(ZipError::invalid("central directory lies outside the archive"));
  }
  return {};
}

// Refuses a count that the directory cannot hold before anything is sized from it. Checked only
// on the record chosen, so that a wrong count refuses the file instead of letting an earlier,
// stale record be read in its place.
std::expected<void, ZipError> check_entry_count(const DirectoryLocation& location) {
  if (location.entry_count > location.size / kCentralHeaderSize) {
    return std::unexpected(ZipError::invalid("central directory is too small for its entry count"));
  }
  return {};
}

// Whether the end record at `end_at` describes a real central directory: within its bounds,
// ending right where the records after it begin, as every writer places it, and starting with a
// header. A signature that a comment or entry data happens to hold fails this.
std::expected<DirectoryLocation, ZipError> directory_of_candidate(std::span<const std::uint8_t> bytes,
                                                                  std::size_t end_at) {
  auto location = read_end_record(bytes, end_at);
  if (!location) return std::unexpected(location.error());
  if (auto bounds = check_directory_bounds(*location); !bounds) return std::unexpected(bounds.error());
  if (location->offset + location->size != location->end) {
    return std::unexpected(ZipError::invalid("central directory does not end at its end record"));
  }
  if (location->size != 0 && u32_at(bytes, location->offset) != kCentralHeaderSignature) {
    return std::unexpected(ZipError::invalid("invalid central directory file header"));
  }
  return location;
}

std::size_t comment_size(std::span<const std::uint8_t> bytes, std::size_t end_at) {
  const std::size_t at = end_at + kEndRecordCommentSizeOffset;
  return bytes[at] | bytes[at + 1] << 8;
}

bool comment_fits(std::span<const std::uint8_t> bytes, std::size_t end_at) {
  return bytes.size() - end_at - kEndRecordSize >= comment_size(bytes, end_at);
}

// Whether the record's comment runs exactly to the end of the file, so that every later
// signature lies inside that comment.
bool comment_reaches_end(std::span<const std::uint8_t> bytes, std::size_t end_at) {
  return bytes.size() - end_at - kEndRecordSize == comment_size(bytes, end_at);
}

// Whether a central directory of the size the end record at `end_at` gives stands right before
// the record, wherever its offset says it starts.
bool has_directory_before(std::span<const std::uint8_t> bytes, std::size_t end_at) {
  ByteCursor record(bytes.subspan(end_at + kEndRecordDirectorySizeOffset, 4));
  const std::uint32_t size = record.u32();
  return size != 0 && size <= end_at && u32_at(bytes, end_at - size) == kCentralHeaderSignature;
}

// Scans back from the end for the end record's signature and takes the last record that
// describes a real central directory, as other readers take the last record. An earlier, stale
// record (its comment may run over the newer directory to the end) is so passed over. When that
// last record's comment runs past the end, or its counts or disks are out of the ordinary, the
// file is refused rather than read through an earlier record. An earlier record stands only where the later signatures lie in its
// comment: otherwise a last record that fails (say, with data put before the archive) would give
// way to a stale or stray one listing fewer entries, and the fault of the last signature is
// reported instead.
std::expected<DirectoryLocation, ZipError> locate_directory(std::span<const std::uint8_t> bytes) {
  const ZipError not_found = ZipError::invalid("could not find end of central directory record");
  std::optional<ZipError> last_fault;
  if (bytes.size() >= kEndRecordSize) {
    const std::size_t last = bytes.size() - kEndRecordSize;
    const std::size_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
    for (std::size_t at = last + 1; at-- > first;) {
      if (u32_at(bytes, at) != kEndRecordSignature) continue;
      if (last_fault && !comment_reaches_end(bytes, at)) continue;
      auto location = directory_of_candidate(bytes, at);
      if (location) {
        if (!comment_fits(bytes, at)) return std::unexpected(not_found);
        if (!location->one_disk) {
          return std::unexpected(ZipError::unsupported("multi-disk archives are not supported"));
        }
        if (auto count = check_entry_count(*location); !count) return std::unexpected(count.error());
        return location;
      }
      if (!last_fault) {
        // A last record with a directory right before it, shifted by data put before the archive,
        // is what other readers read: an earlier record would open fewer entries than they do.
        if (has_directory_before(bytes, at)) return std::unexpected(std::move(location.error()));
        last_fault = std::move(location.error());
      }
    }
  }
  return std::unexpected(last_fault ? std::move(*last_fault) : not_found);
}

// Replaces the saturated 32-bit fields by the values of the ZIP64 extra field, in its fixed order.
std::expected<void, ZipError> apply_zip64_extra(std::span<const std::uint8_t> extra,
                                                CentralEntry& entry) {
  const bool need_uncompressed = entry.uncompressed_size == kSaturated32;
  const bool need_compressed = entry.compressed_size == kSaturated32;
  const bool need_offset = entry.local_header_offset == kSaturated32;
  if (!need_uncompressed && !need_compressed && !need_offset) return {};
  ByteCursor cursor(extra);
  while (cursor.has(4)) {
    const std::uint16_t id = cursor.u16();
    const std::uint16_t size = cursor.u16();
    if (!cursor.has(size)) break;
    ByteCursor field(cursor.bytes(size));
    if (id != kZip64ExtraField) continue;
    const std::size_t needed = 8 * (need_uncompressed + need_compressed + need_offset);
    if (!field.has(needed)) {
      return std::unexpected(ZipError::invalid("ZIP64 extra field is too short"));
    }
    if (need_uncompressed) entry.uncompressed_size = field.u64();
    if (need_compressed) entry.compressed_size = field.u64();
    if (need_offset) entry.local_header_offset = field.u64();
    return {};
  }
  return {};  // no ZIP64 field: the saturated values stand as written
}

std::expected<CentralEntry, ZipError> read_central_header(ByteCursor& cursor) {
  if (!cursor.has(kCentralHeaderSize)) {
    return std::unexpected(ZipError::invalid("central directory entry is truncated"));
  }
  if (cursor.u32() != kCentralHeaderSignature) {
    return std::unexpected(ZipError::invalid("invalid central directory file header"));
  }
  CentralEntry entry;
  cursor.skip(2 + 2);  // versions
  entry.flags = cursor.u16();
  entry.method = cursor.u16();
  cursor.skip(2 + 2);  // time, date
  entry.crc32 = cursor.u32();
  entry.compressed_size = cursor.u32();
  entry.uncompressed_size = cursor.u32();
  const std::uint16_t name_size = cursor.u16();
  const std::uint16_t extra_size = cursor.u16();
  const std::uint16_t comment_size = cursor.u16();
  cursor.skip(2 + 2 + 4);  // disk start, internal and external attributes
  entry.local_header_offset = cursor.u32();
  if (!cursor.has(std::size_t{name_size} + extra_size + comment_size)) {
    return std::unexpected(ZipError::invalid("central directory entry is truncated"));
  }
  entry.name = decode_entry_name(cursor.bytes(name_size),
                                 (entry.flags & kUtf8NameFlag) != 0);
  if (auto applied = apply_zip64_extra(cursor.bytes(extra_size), entry); !applied) {
    return std::unexpected(applied.error());
  }
  cursor.skip(comment_size);
  return entry;
}

}  // namespace

std::expected<Archive, ZipError> Archive::open(std::span<const std::uint8_t> bytes) {
  auto location = locate_directory(bytes);
  if (!location) return std::unexpected(location.error());
  ByteCursor cursor(bytes.subspan(location->offset, location->size));
  std::vector<CentralEntry> entries;
  entries.reserve(location->entry_count);
  for (std::uint64_t i = 0; i < location->entry_count; ++i) {
    auto entry = read_central_header(cursor);
    if (!entry) return std::unexpected(entry.error());
    entries.push_back(std::move(*entry));
  }
  // The directory is read by its size: a count short of the records it holds would hide entries.
  if (cursor.remaining() != 0) {
    return std::unexpected(ZipError::invalid(
        cursor.has(kSignatureSize) && cursor.u32() == kCentralHeaderSignature
            ? "central directory holds more entries than its end record counts"
            : "central directory is larger than its entries"));
  }
  return Archive(bytes, location->offset, std::move(entries));
}

std::expected<Archive, ZipError> Archive::open(std::string_view bytes) {
  return open(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::expected<EntryReader, ZipError> Archive::open_entry(std::size_t index) const {
  const CentralEntry& entry = entries_.at(index);
  const std::uint64_t offset = entry.local_header_offset;
  if (offset > directory_start_ || directory_start_ - offset < kLocalHeaderSize ||
      u32_at(bytes_, offset) != kLocalHeaderSignature) {
    return std::unexpected(ZipError::invalid("invalid local file header"));
  }
  if (entry.is_encrypted()) {
    return std::unexpected(ZipError::unsupported("Password required to decrypt file"));
  }
  if (entry.method != kStoredMethod && entry.method != kDeflatedMethod) {
    return std::unexpected(ZipError::compression(entry.method));
  }
  if (!entry.name) return std::unexpected(ZipError::invalid("file name is not valid UTF-8"));
  ByteCursor header(bytes_.subspan(offset + kLocalHeaderNameSizeOffset, 2 + 2));  // name, extra sizes
  const std::uint64_t data_start = offset + kLocalHeaderSize + header.u16() + header.u16();
  if (data_start > directory_start_ || directory_start_ - data_start < entry.compressed_size) {
    return std::unexpected(ZipError::invalid("entry data runs past the central directory"));
  }
  return EntryReader(*entry.name, entry.method, entry.crc32,
                     bytes_.subspan(data_start, entry.compressed_size), entry.uncompressed_size);
}

}  // namespace qo::zip
