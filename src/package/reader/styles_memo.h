#pragma once
// Loading the styles part, remembered across opens of packages that carry the same styles part
// byte for byte with the same theme (documents made from one template).
#include <expected>

#include "model/theme.h"
#include "package/reader/package_entries.h"
#include "package/reader/style_loader.h"
#include "package/parse_budget.h"

namespace qo::reader {

// What load_styles gives, and the same charges to the budget.
std::expected<LoadedStyles, package::DocxParseError> load_styles_remembered(
    const PackageEntryTable& entries, const model::Theme& theme, package::ParseBudget& budget);

}  // namespace qo::reader
