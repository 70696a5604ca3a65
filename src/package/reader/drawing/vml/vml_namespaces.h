#pragma once
// Namespace prefixes inside one w:pict or w:object. Only declarations on that element and below
// it count: the VML prefix test and the Office attribute lookup consult nothing outside.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml/xml_node.h"

namespace qo::reader {

// Prefix (empty for the default namespace) → namespace name, as in force at one element.
using NamespaceBindings = std::unordered_map<std::string, std::string>;

// The declarations of the elements open during a walk; an inner declaration hides an outer one
// until the inner element is left.
class NamespaceScope {
 public:
  void enter(const xml::XmlElement& element);  // applies the element's xmlns declarations
  std::size_t mark() const { return log_.size(); }
  void leave_to(std::size_t mark);
  const std::string* lookup(std::string_view prefix) const;
  NamespaceBindings snapshot() const;

 private:
  std::unordered_map<std::string, std::vector<std::string>> bindings_;
  std::vector<std::string> log_;
};

// True when the element's prefix is bound to the VML namespace, or is "v" while nothing in force
// binds "v".
bool is_vml_element(const xml::XmlElement& element, const NamespaceScope& scope);

// The first attribute, in attribute order, written bare as `local`, or as prefix:local where the
// prefix is bound to the Office namespace, or is "o" while nothing binds "o".
std::optional<std::string_view> office_attr(const xml::XmlElement& element, std::string_view local,
                                            const NamespaceBindings& bindings);

}  // namespace qo::reader
