#pragma once
// The table directory of a single OpenType font file, read without trusting any of its fields.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/big_endian.h"

namespace qo::text {

// A table's bytes inside the font file; always within the data.
struct TableRange {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;

  FontBytes of(FontBytes bytes) const { return bytes.subspan(offset, length); }
};

struct TableRecord {
  std::uint32_t tag = 0;
  TableRange range;
};

struct SfntDirectory {
  // Only the records whose range lies inside the data; the others count as absent.
  std::vector<TableRecord> tables;

  // The first record with the tag, found by scanning the whole directory: a damaged or renamed
  // directory need not be sorted.
  std::optional<TableRange> find(std::string_view tag) const;
};

// Why a font file's header or table directory cannot be read.
struct SfntDirectoryError {
  enum class Kind : std::uint8_t {
    ShortHeader,          // fewer bytes than the header
    Collection,           // a collection of faces, not a single face
    UnknownVersion,       // a version tag of no single-face format
    DirectoryPastTheEnd,  // the table records run past the end of the file
  };
  Kind kind = Kind::ShortHeader;

  std::string message() const;
  bool operator==(const SfntDirectoryError&) const = default;
};

// Reads the header and the table directory. Collections are refused: only a single face file is
// accepted.
std::expected<SfntDirectory, SfntDirectoryError> read_sfnt_directory(FontBytes bytes);

std::uint32_t table_tag(std::string_view tag);

}  // namespace qo::text
