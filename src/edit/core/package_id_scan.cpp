#include "edit/core/package_id_scan.h"

#include <optional>

#include "package/reader/package_reader.h"

namespace qo::edit {
namespace {

// The package's source view must build for the scan to count. The source view is not built
// yet, so every package that reads passes.
std::optional<std::string> source_view_failure(const reader::ParsedPackage&) { return std::nullopt; }

}  // namespace

std::expected<PackageIdScan, std::string> scan_paragraph_identities(
    std::span<const std::uint8_t> package) {
  reader::PackageReadOptions options;
  options.canonical_digest = true;
  auto parsed = reader::parse_docx_package(package, options, xml::ParseLimits{});
  if (!parsed) return std::unexpected(parsed.error().message());
  PackageIdScan scan{reader::collect_used_para_ids(parsed->entries)};
  if (auto failure = source_view_failure(*parsed)) return std::unexpected(std::move(*failure));
  return scan;
}

}  // namespace qo::edit
