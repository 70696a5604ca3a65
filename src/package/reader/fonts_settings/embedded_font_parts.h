#pragma once
// The embedded font files of a package (every entry under word/fonts/), kept as Base64 text.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "package/reader/parts/package_entry.h"

namespace qo::reader {

// (name as stored, Base64 of the bytes) for each entry whose ASCII-lower-cased name starts
// with "word/fonts/", in package order. The bytes are never decoded.
std::vector<std::pair<std::string, std::string>> collect_parts_as_base64(
    std::span<const PackageEntry> entries);

}  // namespace qo::reader
