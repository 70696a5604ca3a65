/*
 * Declares the read that gives default settings for an absent or empty settings part and an error
 * for a malformed one.
 */
#pragma once
// The settings part (word/settings.xml).
#include <expected>

#include "model/settings.h"
#include "package/reader/parts/package_entries.h"
#include "package/parse_budget.h"

namespace qo::reader {

std::expected<model::DocumentSettings, package::DocxParseError> read_settings_part(
    const PackageEntryTable& entries, package::ParseBudget& budget);

}  // namespace qo::reader
