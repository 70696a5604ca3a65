#include "edit/core/package_id_scan.h"

#include <optional>

#include "model/json/document/parsed_docx_read_back.h"
#include "package/reader/package_reader.h"

namespace qo::edit {
namespace {

// The package's read views must build for the scan to count. Building them fails only while the
// model's JSON form is written and read back, so that is the part run here; the model copy is
// consumed.
std::optional<model::ReadBackError> source_view_failure(reader::ParsedPackage& parsed) {
  auto read_back = model::read_back_parsed_docx_json(std::move(parsed.document));
  if (!read_back) return std::move(read_back.error());
  return std::nullopt;
}

}  // namespace

std::string PackageIdScanError::message() const {
  if (const auto* read_error = std::get_if<package::DocxParseError>(&cause)) return read_error->message();
  return std::get<model::ReadBackError>(cause).message;
}

std::expected<PackageIdScan, PackageIdScanError> scan_paragraph_identities(
    std::span<const std::uint8_t> package) {
  reader::PackageReadOptions options;
  options.canonical_digest = true;
  auto parsed = reader::parse_docx_package(package, options, package::ParseLimits{});
  if (!parsed) return std::unexpected(PackageIdScanError{std::move(parsed.error())});
  PackageIdScan scan{reader::collect_used_para_ids(parsed->entries)};
  if (auto failure = source_view_failure(*parsed)) return std::unexpected(PackageIdScanError{std::move(*failure)});
  return scan;
}

}  // namespace qo::edit
