#pragma once
// Qualified names as written: split at the first colon, matched without resolving namespaces.
#include <optional>
#include <string_view>

namespace qo::xml {

// The part after the first ':', or the whole name.
std::string_view local_name(std::string_view name);

// The part before the first ':', or none when the name has no ':'.
std::optional<std::string_view> name_prefix(std::string_view name);

// True for exactly prefix:local, and otherwise for any name whose local name is `local`.
bool qname_matches(std::string_view name, std::string_view prefix, std::string_view local);

}  // namespace qo::xml
