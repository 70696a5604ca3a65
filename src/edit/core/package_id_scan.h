#pragma once
// The paragraph ids a source package already uses, so ids drawn in an editing document that
// carries the package collide with none of them.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <variant>

#include "model/json/document/parsed_docx_read_back.h"
#include "package/parse_error.h"
#include "package/reader/identity/para_id.h"

namespace qo::edit {

struct PackageIdScan {
  reader::ParaIdSet used_para_ids;
};

// A package whose identities cannot be scanned: it does not read, or its read views do not build.
struct PackageIdScanError {
  std::variant<package::DocxParseError, model::ReadBackError> cause;

  // The display text of the reader's error, or the read views' message.
  std::string message() const;
};

// Reads the package under the default parse limits and gathers every paraId and paraIdParent
// value of its XML parts.
std::expected<PackageIdScan, PackageIdScanError> scan_paragraph_identities(
    std::span<const std::uint8_t> package);

}  // namespace qo::edit
