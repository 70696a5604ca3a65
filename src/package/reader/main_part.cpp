/*
 * Finds the path of the main document part by following the package's root relationships. Without
 * a root relationships part or an office document relationship, the default path is the answer; a
 * relationship that is present but external, unresolvable or pointing at no entry is an error and
 * doesn't fall back.
 */
#include "package/reader/main_part.h"

#include <algorithm>

#include "package/reader/part_paths.h"
#include "package/reader/relationships_reader.h"

namespace qo::reader {
namespace {

constexpr std::string_view kRootRelationshipsPart = "_rels/.rels";
constexpr std::string_view kOfficeDocumentTransitional =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr std::string_view kOfficeDocumentStrict =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";

// Compares names byte for byte, so an entry that differs only in letter case doesn't match.
const PackageEntry* entry_named_exactly(const PackageEntryTable& table, std::string_view name) {
  const auto found = std::find_if(table.entries.begin(), table.entries.end(),
                                  [&](const PackageEntry& entry) { return entry.name == name; });
  return found == table.entries.end() ? nullptr : &*found;
}

// Either type URI counts, and the order of the records decides, with no preference between the
// two. The pointer refers into the map, which must outlive it.
const model::Relationship* first_office_document(const RelationshipMap& map) {
  for (const model::Relationship& relationship : map.records()) {
    if (relationship.type == kOfficeDocumentTransitional ||
        relationship.type == kOfficeDocumentStrict) {
      return &relationship;
    }
  }
  return nullptr;
}

package::DocxParseError root_relationship_error(std::string message) {
  return package::invalid_relationship_error(std::string(kRootRelationshipsPart), std::move(message));
}

}  // namespace

std::expected<std::string, package::DocxParseError> find_main_part_path(const PackageEntryTable& table,
                                                                        package::ParseBudget& budget) {
  const PackageEntry* root_rels = entry_named_exactly(table, kRootRelationshipsPart);
  if (root_rels == nullptr) return std::string(kDefaultMainPartPath);
  auto map = read_relationships(entry_text(*root_rels), kRootRelationshipsPart, budget);
  if (!map) return std::unexpected(std::move(map.error()));
  const model::Relationship* office_document = first_office_document(*map);
  // The default is returned without a look at the table, so the caller still has to handle an
  // entry that may be absent.
  if (office_document == nullptr) return std::string(kDefaultMainPartPath);
  // Tested before resolving, because an external target doesn't name a part of this package.
  if (office_document->target_mode == model::TargetMode::External) {
    return std::unexpected(root_relationship_error("officeDocument target must be internal"));
  }
  auto path = resolve_target_path(kRootRelationshipsPart, office_document->target);
  if (!path) return path;
  if (entry_named_exactly(table, *path) == nullptr) {
    return std::unexpected(root_relationship_error("officeDocument target is missing: " + *path));
  }
  return path;
}

}  // namespace qo::reader
