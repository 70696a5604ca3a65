#pragma once
// The package writer's entry: a save request and the opened package's entries in, the bytes of
// the new package out. The main part and the headers and footers it references are regenerated
// from the model; every part no writer handles is carried over byte for byte, in its place.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "package/writer/package_parts.h"
#include "package/writer/save_error.h"
#include "package/writer/save_request.h"

namespace qo::writer {

// With the stored package, the entries the save leaves unchanged are carried as they were stored.
std::expected<std::vector<std::uint8_t>, SaveError> write_package(
    SaveRequest request, std::span<const PackageEntry> entries, const StoredPackage& stored = {});

// The opened main part's text as a save reads it, borrowed from the entries; none when the
// package names no main part that the entries hold.
std::optional<std::string_view> opened_main_part_text(std::span<const PackageEntry> entries);

}  // namespace qo::writer
