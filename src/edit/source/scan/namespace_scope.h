#pragma once
// The namespace declarations in force during a walk over an element tree: one stack of bindings
// per prefix, so resolving a prefix costs one lookup however many declarations are in scope.
#include <span>
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml/xml_node.h"

namespace qo::source {

// The WordprocessingML main namespace.
inline constexpr std::string_view kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Names and values point into the tree being walked, which must outlive the scope.
class NamespaceScope {
 public:
  std::size_t size() const { return bindings_.size(); }
  void push(std::string_view prefix, std::string_view name);
  // Drops every binding pushed after the scope had `mark` bindings.
  void truncate(std::size_t mark);
  // The innermost namespace bound to `prefix` (empty for the default namespace).
  std::optional<std::string_view> resolve(std::string_view prefix) const;

 private:
  struct Binding {
    std::string_view prefix;
    std::string_view name;
    std::optional<std::size_t> shadowed;  // the binding of the same prefix it hides
  };
  std::vector<Binding> bindings_;
  std::unordered_map<std::string_view, std::size_t> innermost_;
};

// Pushes `xmlns` (empty prefix) and every `xmlns:p` among the attributes, in order; returns the
// scope's size before them.
std::size_t push_namespace_declarations(std::span<const xml::XmlAttribute> attributes, NamespaceScope& scope);

// True when `qualified_name`'s local name is `local` and its prefix is bound, innermost, to the
// WordprocessingML main namespace.
bool is_wordprocessing_element(std::string_view qualified_name, const NamespaceScope& scope, std::string_view local);

}  // namespace qo::source
