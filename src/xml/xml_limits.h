#pragma once
// The limits XML is read under, and the running counters one read charges against them.
#include <cstdint>
#include <string_view>

#include "xml/xml_error.h"

namespace qo::xml {

struct XmlLimits {
  std::uint64_t xmlBytes = 134217728;
  std::uint64_t xmlEvents = 4000000;
  std::uint64_t xmlTextBytes = 134217728;
  std::uint64_t xmlDepth = 256;
  std::uint64_t attributesPerElement = 1024;
  std::uint64_t attributeBytes = 4194304;
};

struct XmlBudget {
  explicit XmlBudget(const XmlLimits& read_limits) : limits(read_limits) {}

  const XmlLimits& limits;
  std::uint64_t xmlBytes = 0;
  std::uint64_t xmlEvents = 0;
  std::uint64_t xmlTextBytes = 0;

  // Adds one to the event counter; past the limit it fails and leaves the counter unchanged.
  XmlResult count_xml_event(std::string_view part);

  // Byte charges are taken whole before the item is kept.
  XmlResult charge_xml_bytes(std::uint64_t bytes, std::string_view part);
  XmlResult charge_xml_text_bytes(std::uint64_t bytes, std::string_view part);
};

// Counting by one against any limit: a limit of N admits exactly N items.
XmlResult count_one(std::uint64_t& counter, std::uint64_t limit, std::string_view limit_name,
                    std::string_view part);

// Adds `bytes` to a running total; overflow or a total above the limit fails.
XmlResult charge_bytes(std::uint64_t& total, std::uint64_t bytes, std::uint64_t limit,
                       std::string_view limit_name, std::string_view part);

}  // namespace qo::xml
