#include "xml/xml_names.h"

namespace qo::xml {

std::string_view local_name(std::string_view name) {
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::optional<std::string_view> name_prefix(std::string_view name) {
  const auto colon = name.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return name.substr(0, colon);
}

bool qname_matches(std::string_view name, std::string_view prefix, std::string_view local) {
  // Both ways of matching need the name to end with `local`: most names fail here, cheaply.
  if (!name.ends_with(local)) return false;
  if (name.size() == prefix.size() + 1 + local.size() && name.starts_with(prefix) &&
      name[prefix.size()] == ':' && name.ends_with(local)) {
    return true;
  }
  return local_name(name) == local;
}

bool qname_matches_tree_name(const XmlString& name, std::string_view prefix, std::string_view local) {
  // Either the local names agree, or the name is exactly prefix:local (which differs only for a
  // prefix holding a colon).
  if (name.local_part() == local) return true;
  return name.size() == prefix.size() + 1 + local.size() && name.starts_with(prefix) &&
         name[prefix.size()] == ':' && name.ends_with(local);
}

}  // namespace qo::xml
