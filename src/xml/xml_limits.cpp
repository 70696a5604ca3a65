/*
 * Charges running counters against their limits and refuses a charge that would pass one. The
 * XmlBudget methods pair a counter with the limit of the same name and leave the test to count_one
 * or charge_bytes, which change the counter only on success.
 */
#include "xml/xml_limits.h"

#include <limits>
#include <string>

namespace qo::xml {

XmlResult count_one(std::uint64_t& counter, std::uint64_t limit, std::string_view limit_name,
                    std::string_view part) {
  // At the largest value counter + 1 would wrap to 0 and pass the limit test, so that case is
  // refused first.
  if (counter == std::numeric_limits<std::uint64_t>::max() || counter + 1 > limit) {
    return std::unexpected(resource_limit_error(std::string(limit_name), std::string(part)));
  }
  ++counter;
  return {};
}

XmlResult charge_bytes(std::uint64_t& total, std::uint64_t bytes, std::uint64_t limit,
                       std::string_view limit_name, std::string_view part) {
  // The first test catches a sum that would wrap. With total 90 and limit 100, 10 bytes are
  // accepted and 11 refused.
  if (bytes > std::numeric_limits<std::uint64_t>::max() - total || total + bytes > limit) {
    return std::unexpected(resource_limit_error(std::string(limit_name), std::string(part)));
  }
  total += bytes;
  return {};
}

XmlResult XmlBudget::count_xml_event(std::string_view part) {
  return count_one(xmlEvents, limits.xmlEvents, "xmlEvents", part);
}

XmlResult XmlBudget::charge_xml_bytes(std::uint64_t bytes, std::string_view part) {
  return charge_bytes(xmlBytes, bytes, limits.xmlBytes, "xmlBytes", part);
}

XmlResult XmlBudget::charge_xml_text_bytes(std::uint64_t bytes, std::string_view part) {
  return charge_bytes(xmlTextBytes, bytes, limits.xmlTextBytes, "xmlTextBytes", part);
}

}  // namespace qo::xml
