#pragma once
// Qualified names as written: split at the first colon, matched without resolving namespaces.
#include <concepts>
#include <optional>
#include <string_view>

#include "xml/xml_storage.h"

namespace qo::xml {

// The part after the first ':', or the whole name.
std::string_view local_name(std::string_view name);
// A tree name knows where its local name starts. A template, so text that converts to both a
// string_view and an XmlString still picks the overload above.
template <std::same_as<XmlString> Name>
std::string_view local_name(const Name& name) {
  return name.local_part();
}

// The part before the first ':', or none when the name has no ':'.
std::optional<std::string_view> name_prefix(std::string_view name);

// True for exactly prefix:local, and otherwise for any name whose local name is `local`.
bool qname_matches(std::string_view name, std::string_view prefix, std::string_view local);
bool qname_matches_tree_name(const XmlString& name, std::string_view prefix, std::string_view local);
template <std::same_as<XmlString> Name>
bool qname_matches(const Name& name, std::string_view prefix, std::string_view local) {
  return qname_matches_tree_name(name, prefix, local);
}

}  // namespace qo::xml
