#include "parse/reader/style_loader.h"

namespace qo::reader {

// Stand-in until the styles part is read: a package without one.
std::expected<LoadedStyles, xml::DocxParseError> load_styles(const PackageEntryTable&,
                                                             const model::Theme&,
                                                             xml::ParseBudget&) {
  return LoadedStyles{};
}

}  // namespace qo::reader
