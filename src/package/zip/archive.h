#pragma once
// A read-only ZIP archive over the caller's buffer. Opening takes the last end record that
// describes a real central directory and reads that directory by its size, which must hold
// exactly the entries the record counts; entries keep central-directory order. The buffer is not
// copied and must outlive the archive and every reader opened from it.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string_view>
#include <vector>

#include "package/zip/central_entry.h"
#include "package/zip/entry_reader.h"
#include "package/zip/zip_error.h"

namespace qo::zip {

class Archive {
 public:
  static std::expected<Archive, ZipError> open(std::span<const std::uint8_t> bytes);
  static std::expected<Archive, ZipError> open(std::string_view bytes);

  std::size_t entry_count() const { return entries_.size(); }
  const CentralEntry& central_entry(std::size_t index) const { return entries_.at(index); }

  // Checks the entry (encryption before method, name, local header, data bounds) and gives a
  // reader of its inflated bytes.
  std::expected<EntryReader, ZipError> open_entry(std::size_t index) const;

 private:
  Archive(std::span<const std::uint8_t> bytes, std::uint64_t directory_start,
          std::vector<CentralEntry> entries)
      : bytes_(bytes), directory_start_(directory_start), entries_(std::move(entries)) {}

  std::span<const std::uint8_t> bytes_;
  std::uint64_t directory_start_;  // entry data must end before the central directory
  std::vector<CentralEntry> entries_;
};

}  // namespace qo::zip
