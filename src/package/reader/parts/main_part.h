#pragma once
// Finding the main document part through the package's root relationships.
#include <cstdint>
#include <expected>
#include <string>

#include "package/reader/parts/package_entries.h"
#include "package/parse_budget.h"

namespace qo::reader {

inline constexpr std::string_view kDefaultMainPartPath = "word/document.xml";

// The target of the first officeDocument relationship of "_rels/.rels", which must be internal
// and name an entry; "word/document.xml" when there is no such part or relationship.
std::expected<std::string, package::DocxParseError> find_main_part_path(const PackageEntryTable& table,
                                                                        package::ParseBudget& budget);

// The main part's path with what finding it charged the open's budget: the XML counters and the
// relationships, the only counters reading the root relationships charges.
struct MainPartLookup {
  std::string path;
  std::uint64_t xml_bytes = 0;
  std::uint64_t xml_events = 0;
  std::uint64_t xml_text_bytes = 0;
  std::uint64_t relationships = 0;
};

std::expected<MainPartLookup, package::DocxParseError> look_up_main_part(
    const PackageEntryTable& table, package::ParseBudget& budget);

// The same lookup made again later in the open, charged as a new read would be. When every
// counter has room for the whole first charge, each step of a new read passes, so the charge is
// taken again without reading; otherwise the part is read again to fail where a new read fails.
std::expected<std::string, package::DocxParseError> look_up_main_part_again(
    const PackageEntryTable& table, const MainPartLookup& first, package::ParseBudget& budget);

}  // namespace qo::reader
