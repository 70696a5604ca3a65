#pragma once
// Opening the bytes of a DOCX package into the parsed document model.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/parsed_docx.h"
#include "package/reader/parts/package_entry.h"
#include "package/reader/parts/stored_archive.h"
#include "package/parse_error.h"
#include "package/parse_limits.h"

namespace qo::reader {

struct PackageReadOptions {
  std::optional<std::string> determinism_seed;  // SHA-256 hex; the input's own digest when absent
  bool headers_footers = true;
  bool notes = true;
  bool template_variables = true;
  bool canonical_digest = false;
  bool source_ordinals = false;
  bool font_parts = true;  // fills embedded_fonts and font_table_relationships_xml
  // Viewed only when the caller keeps the input alive and unchanged for as long as it keeps the
  // result's entries.
  StoredEntries stored_entries = StoredEntries::Copied;
};

struct ParsedPackage {
  model::ParsedDocx document;
  // (entry name, Base64 of its bytes) for every entry under "word/fonts/", in archive order.
  std::vector<std::pair<std::string, std::string>> embedded_fonts;
  std::optional<std::string> font_table_relationships_xml;
  std::optional<std::string> canonical_text_base64;
  std::optional<std::string> canonical_digest_hex;
  // The input's SHA-256 hex digest when the read took it to seed text ids (no seed was given).
  std::optional<std::string> package_digest;
  std::vector<PackageEntry> entries;  // archive order, directories left out
  StoredArchive stored;               // where `entries` stand in the input, and the directories
  std::uint8_t open_flag = 1;         // always 1 here; the binding's open decides its use
};

// A pure function of its inputs: reads no file and keeps nothing between calls.
std::expected<ParsedPackage, package::DocxParseError> parse_docx_package(
    std::span<const std::uint8_t> data, const PackageReadOptions& options,
    const package::ParseLimits& limits);

}  // namespace qo::reader
