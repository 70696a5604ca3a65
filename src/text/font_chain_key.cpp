/*
 * Joins the lower-cased family and both flags with bars: "Serif" in bold without italic gives
 * "serif|true|false".
 */
#include "text/font_chain_key.h"

#include "common/unicode_case.h"

namespace qo::text {

std::string font_chain_key(std::string_view family, bool bold, bool italic) {
  std::string key = to_lower_unicode(family);
  key += bold ? "|true" : "|false";
  key += italic ? "|true" : "|false";
  return key;
}

}  // namespace qo::text
