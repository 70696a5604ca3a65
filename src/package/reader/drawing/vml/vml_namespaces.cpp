/*
 * Tracks which namespace each prefix names while a walk goes down and up an element tree, and
 * answers name tests from it. A walk takes mark, calls enter, visits the children and then calls
 * leave_to with that mark, so siblings do not see each other's declarations. bindings_ holds a
 * stack of names per prefix and log_ the order of the pushes; the two must change together.
 * office_attr works from a snapshot, so it can be used after the walk is over.
 */
#include "package/reader/drawing/vml/vml_namespaces.h"

#include "xml/namespaces.h"

namespace qo::reader {
namespace {

std::string_view prefix_of(std::string_view qualified_name) {
  const std::size_t colon = qualified_name.find(':');
  return colon == std::string_view::npos ? std::string_view{} : qualified_name.substr(0, colon);
}

}  // namespace

void NamespaceScope::enter(const xml::XmlElement& element) {
  for (const xml::XmlAttribute& attribute : element.attributes) {
    std::string prefix;
    if (attribute.name == "xmlns") {
      prefix = "";
    } else if (attribute.name.starts_with("xmlns:")) {
      prefix = attribute.name.substr(6);
    } else {
      continue;
    }
    // The log gets one entry per pushed name, so a prefix declared twice is also popped twice. The
    // prefix is moved away on the next line and must be used here first.
    bindings_[prefix].push_back(attribute.value);
    log_.push_back(std::move(prefix));
  }
}

void NamespaceScope::leave_to(std::size_t mark) {
  while (log_.size() > mark) {
    const auto found = bindings_.find(log_.back());
    found->second.pop_back();
    // Stacks in the map are never left empty: lookup and snapshot call back() unchecked, and a
    // null from lookup has to mean that nothing binds the prefix.
    if (found->second.empty()) bindings_.erase(found);
    log_.pop_back();
  }
}

const std::string* NamespaceScope::lookup(std::string_view prefix) const {
  const auto found = bindings_.find(std::string(prefix));
  return found == bindings_.end() ? nullptr : &found->second.back();
}

NamespaceBindings NamespaceScope::snapshot() const {
  NamespaceBindings bindings;
  for (const auto& [prefix, names] : bindings_) bindings.emplace(prefix, names.back());
  return bindings;
}

bool is_vml_element(const xml::XmlElement& element, const NamespaceScope& scope) {
  // An unprefixed name gives the empty prefix, which is the key of the default namespace, so a
  // plain rect under a default VML declaration counts.
  const std::string_view prefix = prefix_of(element.name);
  if (const std::string* name = scope.lookup(prefix)) return *name == xml::kVmlNamespace;
  return prefix == "v";
}

std::optional<std::string_view> office_attr(const xml::XmlElement& element, std::string_view local,
                                            const NamespaceBindings& bindings) {
  for (const xml::XmlAttribute& attribute : element.attributes) {
    const std::string_view name = attribute.name;
    if (name == local) return attribute.value;
    const std::size_t colon = name.find(':');
    // A prefix bound to some other namespace does not end the search. With "o" bound elsewhere,
    // o:hr is passed over and a later bare hr is still found.
    if (colon == std::string_view::npos || name.substr(colon + 1) != local) continue;
    const std::string prefix(name.substr(0, colon));
    const auto bound = bindings.find(prefix);
    const bool office = bound == bindings.end() ? prefix == "o"
                                                : bound->second == xml::kOfficeNamespace;
    if (office) return attribute.value;
  }
  return std::nullopt;
}

}  // namespace qo::reader
