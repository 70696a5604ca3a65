#pragma once
// Unicode lower-casing of UTF-8 text (full case mappings, root locale).
#include <string>
#include <string_view>

namespace qo {

// The text lower-cased; ill-formed bytes are read as U+FFFD first.
std::string to_lower_unicode(std::string_view utf8);

}  // namespace qo
