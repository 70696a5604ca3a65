#pragma once
// The sixteen resource limits every package open is read under.
#include <array>
#include <cstdint>
#include <string_view>

#include "xml/xml_limits.h"

namespace qo::package {

// The XML limits every part is read under, and the counts of what a document holds.
struct ParseLimits : xml::XmlLimits {
  std::uint64_t relationships = 250000;
  std::uint64_t leafValues = 1000000;
  std::uint64_t blocks = 500000;
  std::uint64_t paragraphs = 500000;
  std::uint64_t tables = 100000;
  std::uint64_t tableRows = 500000;
  std::uint64_t tableCells = 2000000;
  std::uint64_t notes = 100000;
  std::uint64_t comments = 100000;
  std::uint64_t nestingDepth = 64;
};

// The readers and model codecs recurse on `nestingDepth`, so it may never be raised past this.
// The XML tree itself is walked with explicit stacks and needs no such ceiling on `xmlDepth`.
inline constexpr std::uint64_t kNestingDepthCeiling = 256;

// Each limit's name (the text a resource-limit error names) and its member, in record order.
struct ParseLimitField {
  std::string_view name;
  std::uint64_t ParseLimits::*member;
};

inline constexpr std::array<ParseLimitField, 16> kParseLimitFields = {{
    {"xmlBytes", &ParseLimits::xmlBytes},
    {"xmlEvents", &ParseLimits::xmlEvents},
    {"xmlTextBytes", &ParseLimits::xmlTextBytes},
    {"xmlDepth", &ParseLimits::xmlDepth},
    {"attributesPerElement", &ParseLimits::attributesPerElement},
    {"attributeBytes", &ParseLimits::attributeBytes},
    {"relationships", &ParseLimits::relationships},
    {"leafValues", &ParseLimits::leafValues},
    {"blocks", &ParseLimits::blocks},
    {"paragraphs", &ParseLimits::paragraphs},
    {"tables", &ParseLimits::tables},
    {"tableRows", &ParseLimits::tableRows},
    {"tableCells", &ParseLimits::tableCells},
    {"notes", &ParseLimits::notes},
    {"comments", &ParseLimits::comments},
    {"nestingDepth", &ParseLimits::nestingDepth},
}};

}  // namespace qo::package
