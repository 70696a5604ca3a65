/*
 * Finds a property-change member's index by comparing the key with the four known names in turn.
 */
#include "model/property_change_match.h"

namespace qo::model {

std::size_t match_property_change_field_bytes(std::string_view key) {
  if (key == "type") return kPropertyChangeType;
  if (key == "info") return kPropertyChangeInfo;
  if (key == "previousFormatting") return kPropertyChangePreviousFormatting;
  if (key == "currentFormatting") return kPropertyChangeCurrentFormatting;
  // An empty key or a longer one such as "infos" also ends here, since equality includes length.
  return kPropertyChangeOther;
}

}  // namespace qo::model
