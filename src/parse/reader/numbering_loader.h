/*
 * Declares load_numbering, which returns its definitions by value or a DocxParseError, so callers
 * must test the result before using it.
 */
#pragma once
// The numbering part (word/numbering.xml).
#include <expected>

#include "parse/model/numbering.h"
#include "parse/model/theme.h"
#include "parse/reader/package_entries.h"
#include "xml/parse_budget.h"

namespace qo::reader {

std::expected<model::NumberingDefinitions, xml::DocxParseError> load_numbering(
    const PackageEntryTable& entries, const model::Theme& theme, xml::ParseBudget& budget);

}  // namespace qo::reader
