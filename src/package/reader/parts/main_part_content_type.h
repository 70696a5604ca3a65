#pragma once
// The check that the package's main part is a WordprocessingML main document (a document, a
// macro-enabled document or a template of either kind). The part's type is the one an Override
// of "[Content_Types].xml" gives it; a part that no Override names passes, as does a package
// without a main part or without content types, which the open treats as it always has.
#include <expected>
#include <string_view>

#include "package/reader/parts/package_entries.h"
#include "package/parse_budget.h"
#include "package/parse_error.h"

namespace qo::reader {

// The content types part is read with the open's budget; its reader errors end the open. A main
// part of another type is the container error "main part {} is not a WordprocessingML main
// document: its content type is {}".
std::expected<void, package::DocxParseError> check_main_part_content_type(const PackageEntryTable& table,
                                                                         std::string_view main_part,
                                                                         package::ParseBudget& budget);

}  // namespace qo::reader
