#include "parse/reader/settings_reader.h"

namespace qo::reader {

// Stand-in until the settings part is read: the settings of a package without one.
std::expected<model::DocumentSettings, xml::DocxParseError> read_settings_part(
    const PackageEntryTable&, xml::ParseBudget&) {
  model::DocumentSettings settings;
  settings.default_tab_stop = 720;
  settings.compatibility_flags.compatibility_mode = 12;
  return settings;
}

}  // namespace qo::reader
