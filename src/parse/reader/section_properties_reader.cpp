#include "parse/reader/section_properties_reader.h"

namespace qo::reader {

// Stand-in until section properties are read: none.
std::optional<model::SectionProperties> read_section_properties(const std::vector<xml::XmlNode>&) {
  return std::nullopt;
}

}  // namespace qo::reader
