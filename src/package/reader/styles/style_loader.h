#pragma once
// The styles part: the style sheet of the document and the lookup the story readers use.
#include <expected>
#include <optional>
#include <string>

#include "model/style_sheet.h"
#include "model/theme.h"
#include "package/reader/parts/package_entries.h"
#include "package/reader/styles/style_table.h"
#include "package/parse_budget.h"

namespace qo::reader {

// Style definitions by their exact style id, in the styles part's order; empty without a
// styles part.
using StyleLookup = StyleTable;

// The definitions are held once: in the lookup while the stories are read, then moved into the
// sheet by take_sheet when the document is assembled.
struct LoadedStyles {
  std::optional<model::StyleSheet> sheet;  // its `styles` stay empty until take_sheet
  StyleLookup lookup;

  // The whole style sheet, its definitions taken from the lookup, which is left empty.
  std::optional<model::StyleSheet> take_sheet();
};

std::expected<LoadedStyles, package::DocxParseError> load_styles(const PackageEntryTable& entries,
                                                                 const model::Theme& theme,
                                                                 package::ParseBudget& budget);

}  // namespace qo::reader
