#pragma once
// Finding the main document part through the package's root relationships.
#include <expected>
#include <string>

#include "package/reader/package_entries.h"
#include "package/parse_budget.h"

namespace qo::reader {

inline constexpr std::string_view kDefaultMainPartPath = "word/document.xml";

// The target of the first officeDocument relationship of "_rels/.rels", which must be internal
// and name an entry; "word/document.xml" when there is no such part or relationship.
std::expected<std::string, package::DocxParseError> find_main_part_path(const PackageEntryTable& table,
                                                                        package::ParseBudget& budget);

}  // namespace qo::reader
