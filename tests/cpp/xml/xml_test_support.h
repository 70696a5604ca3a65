#pragma once
// Small helpers shared by the XML tests: parse text under given limits and read results back.
#include <string>
#include <string_view>

#include "xml/xml_reader.h"

namespace qo::xml::testing {

struct Parsed {
  XmlParseResult result;

  // The root element; the test fails when there is none.
  const XmlElement& root() const { return *result.value().front().as_element(); }
  std::string error() const { return result ? std::string("<ok>") : result.error().message(); }
};

inline Parsed parse_part(std::string_view text, std::string_view part = "t.xml",
                         const XmlLimits& limits = {}) {
  XmlBudget budget(limits);
  return Parsed{parse_part_xml(text, part, budget)};
}

inline Parsed parse_tree(std::string_view text, std::string_view part = "t.xml",
                         const XmlLimits& limits = {}) {
  XmlBudget budget(limits);
  return Parsed{parse_xml_tree(text, part, budget)};
}

}  // namespace qo::xml::testing
