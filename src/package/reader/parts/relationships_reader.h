#pragma once
// Reading a relationships part into its RelationshipMap.
#include <expected>
#include <string_view>

#include "package/reader/parts/relationship_map.h"
#include "package/parse_budget.h"

namespace qo::reader {

// Blank input gives an empty map without parsing. Every relationship element is charged to the
// budget's `relationships` counter, even one that lacks Id, Type or Target and is skipped.
std::expected<RelationshipMap, package::DocxParseError> read_relationships(std::string_view bytes,
                                                                           std::string_view part_name,
                                                                           package::ParseBudget& budget);

}  // namespace qo::reader
