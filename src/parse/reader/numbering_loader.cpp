#include "parse/reader/numbering_loader.h"

namespace qo::reader {

// Stand-in until the numbering part is read: a package without one.
std::expected<model::NumberingDefinitions, xml::DocxParseError> load_numbering(
    const PackageEntryTable&, const model::Theme&, xml::ParseBudget&) {
  return model::NumberingDefinitions{};
}

}  // namespace qo::reader
