/*
 * Locates the main document part through the root relationships and lets the lookup be repeated
 * without reading them again. look_up_main_part wraps find_main_part_path and records how far each
 * affected budget counter rose. look_up_main_part_again takes that record, adds the same amounts
 * and returns the remembered path, or falls back to a full read when a limit would be passed.
 * Errors travel back as values, and the counters are not rolled back after a failed read.
 */
#include "package/reader/parts/main_part.h"

#include <algorithm>

#include "package/reader/parts/part_paths.h"
#include "package/reader/parts/relationships_reader.h"

namespace qo::reader {
namespace {

constexpr std::string_view kRootRelationshipsPart = "_rels/.rels";
constexpr std::string_view kOfficeDocumentTransitional =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr std::string_view kOfficeDocumentStrict =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";

// Compares case-sensitively and returns the first of several equal names. The pointer refers into
// `table`, which must outlive its use.
const PackageEntry* entry_named_exactly(const PackageEntryTable& table, std::string_view name) {
  const auto found = std::find_if(table.entries.begin(), table.entries.end(),
                                  [&](const PackageEntry& entry) { return entry.name == name; });
  return found == table.entries.end() ? nullptr : &*found;
}

// Both the transitional and the strict type count equally; the earlier record wins, whichever form
// it has.
const model::Relationship* first_office_document(const RelationshipMap& map) {
  for (const model::Relationship& relationship : map.records()) {
    if (relationship.type == kOfficeDocumentTransitional ||
        relationship.type == kOfficeDocumentStrict) {
      return &relationship;
    }
  }
  return nullptr;
}

// Whether `counter` can take `charge` more without passing `limit`.
bool has_room(std::uint64_t counter, std::uint64_t charge, std::uint64_t limit) {
  // Subtracting avoids overflow in a sum, and the first test keeps the subtraction from wrapping.
  // With limit 100 and counter 90, a charge of 10 fits and 11 does not.
  return counter <= limit && charge <= limit - counter;
}

package::DocxParseError root_relationship_error(std::string message) {
  return package::invalid_relationship_error(std::string(kRootRelationshipsPart), std::move(message));
}

}  // namespace

std::expected<std::string, package::DocxParseError> find_main_part_path(const PackageEntryTable& table,
                                                                        package::ParseBudget& budget) {
  const PackageEntry* root_rels = entry_named_exactly(table, kRootRelationshipsPart);
  // The default path is returned without checking that the table has such an entry, here and when
  // no officeDocument relationship exists, so a caller must still handle its absence.
  if (root_rels == nullptr) return std::string(kDefaultMainPartPath);
  auto map = read_relationships(entry_text(*root_rels), kRootRelationshipsPart, budget);
  if (!map) return std::unexpected(std::move(map.error()));
  const model::Relationship* office_document = first_office_document(*map);
  if (office_document == nullptr) return std::string(kDefaultMainPartPath);
  // Tested before resolving, because an external target is not a path inside the package.
  if (office_document->target_mode == model::TargetMode::External) {
    return std::unexpected(root_relationship_error("officeDocument target must be internal"));
  }
  auto path = resolve_target_path(kRootRelationshipsPart, office_document->target);
  if (!path) return path;
  // The resolved name must match an entry exactly, including case; unlike the default path, a
  // named target has to exist.
  if (entry_named_exactly(table, *path) == nullptr) {
    return std::unexpected(root_relationship_error("officeDocument target is missing: " + *path));
  }
  return path;
}

std::expected<MainPartLookup, package::DocxParseError> look_up_main_part(
    const PackageEntryTable& table, package::ParseBudget& budget) {
  // The counter fields first hold the budget's values from before the read; the subtractions below
  // turn them into charges. If xmlBytes goes from 500 to 1300, xml_bytes ends as 800.
  MainPartLookup lookup{{}, budget.xmlBytes, budget.xmlEvents, budget.xmlTextBytes,
                        budget.relationships};
  auto path = find_main_part_path(table, budget);
  if (!path) return std::unexpected(std::move(path.error()));
  lookup.path = std::move(*path);
  lookup.xml_bytes = budget.xmlBytes - lookup.xml_bytes;
  lookup.xml_events = budget.xmlEvents - lookup.xml_events;
  lookup.xml_text_bytes = budget.xmlTextBytes - lookup.xml_text_bytes;
  lookup.relationships = budget.relationships - lookup.relationships;
  return lookup;
}

// `first` must come from the same table: when the charges fit, its path is returned without
// looking at `table` at all.
std::expected<std::string, package::DocxParseError> look_up_main_part_again(
    const PackageEntryTable& table, const MainPartLookup& first, package::ParseBudget& budget) {
  const package::ParseLimits& limits = budget.limits;
  // All four counters are tested before any is raised, so the fallback read starts from an
  // unchanged budget and nothing is charged twice.
  if (!has_room(budget.xmlBytes, first.xml_bytes, limits.xmlBytes) ||
      !has_room(budget.xmlEvents, first.xml_events, limits.xmlEvents) ||
      !has_room(budget.xmlTextBytes, first.xml_text_bytes, limits.xmlTextBytes) ||
      !has_room(budget.relationships, first.relationships, limits.relationships)) {
    return find_main_part_path(table, budget);
  }
  budget.xmlBytes += first.xml_bytes;
  budget.xmlEvents += first.xml_events;
  budget.xmlTextBytes += first.xml_text_bytes;
  budget.relationships += first.relationships;
  return first.path;
}

}  // namespace qo::reader
