/*
 * Keeps the namespace bindings of a tree walk on a stack, with a map from each prefix to its
 * innermost binding. A walker pushes an element's declarations before resolving its name and
 * truncates to the returned mark on leaving it.
 */
#include "edit/source/scan/namespace_scope.h"

#include "xml/xml_names.h"

namespace qo::source {

void NamespaceScope::push(std::string_view prefix, std::string_view name) {
  std::optional<std::size_t> shadowed;
  if (auto found = innermost_.find(prefix); found != innermost_.end()) {
    // With "w" at 0, a second "w" is stored at 1 with shadowed 0, and truncate(1) points "w" back
    // at 0.
    shadowed = found->second;
    found->second = bindings_.size();
  } else {
    innermost_.emplace(prefix, bindings_.size());
  }
  bindings_.push_back({prefix, name, shadowed});
}

void NamespaceScope::truncate(std::size_t mark) {
  while (bindings_.size() > mark) {
    // Must go newest first, so that each restored index still names a live binding.
    const Binding& last = bindings_.back();
    if (last.shadowed)
      innermost_[last.prefix] = *last.shadowed;
    else
      innermost_.erase(last.prefix);
    bindings_.pop_back();
  }
}

std::optional<std::string_view> NamespaceScope::resolve(std::string_view prefix) const {
  auto found = innermost_.find(prefix);
  if (found == innermost_.end()) return std::nullopt;
  return bindings_[found->second].name;
}

std::size_t push_namespace_declarations(std::span<const xml::XmlAttribute> attributes, NamespaceScope& scope) {
  const std::size_t mark = scope.size();
  for (const xml::XmlAttribute& attribute : attributes) {
    const std::string_view name = attribute.name;
    if (name == "xmlns")
      scope.push({}, attribute.value);
    else if (name.starts_with("xmlns:"))
      scope.push(name.substr(6), attribute.value);
  }
  return mark;
}

bool is_wordprocessing_element(std::string_view qualified_name, const NamespaceScope& scope, std::string_view local) {
  if (xml::local_name(qualified_name) != local) return false;
  // A name without a prefix is resolved through the default namespace.
  const std::string_view prefix = xml::name_prefix(qualified_name).value_or(std::string_view());
  const auto bound = scope.resolve(prefix);
  return bound && *bound == kWordNamespace;
}

}  // namespace qo::source
