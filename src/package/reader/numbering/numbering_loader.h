/*
 * Declares the entry point that reads a package's numbering part into definitions.
 */
#pragma once
// The numbering part (word/numbering.xml).
#include <expected>

#include "model/numbering.h"
#include "model/theme.h"
#include "package/reader/parts/package_entries.h"
#include "package/parse_budget.h"

namespace qo::reader {

// A missing part gives empty definitions, not an error.
std::expected<model::NumberingDefinitions, package::DocxParseError> load_numbering(
    const PackageEntryTable& entries, const model::Theme& theme, package::ParseBudget& budget);

}  // namespace qo::reader
