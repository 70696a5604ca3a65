#pragma once
// The attributes of a story's root element that raw content may rely on: everything but the
// standard namespace declarations of a regenerated root.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/raw_attribute.h"
#include "xml/xml_node.h"

namespace qo::reader {

// A standard prefix and the namespace a regenerated story root binds it to.
struct StandardNamespace {
  std::string_view prefix;
  std::string_view uri;
};

// The twenty standard prefixes in the order a regenerated root declares them ("xml", also
// standard, is never declared).
std::span<const StandardNamespace> standard_root_namespaces();

// False for "xmlns", for "xmlns:xml", and for "xmlns:" with one of the standard prefixes bound
// as a regenerated root binds it; true for any other name. A root that binds one of Word's
// extension prefixes (w14, w15, ...) to another namespace keeps that declaration, since what the
// prefix names depends on it; the core prefixes may name either conformance's namespaces.
bool is_custom_namespace_declaration(std::string_view attribute_name, std::string_view value);

std::vector<model::RawAttribute> collect_custom_root_bindings(
    std::span<const xml::XmlAttribute> attributes);

}  // namespace qo::reader
