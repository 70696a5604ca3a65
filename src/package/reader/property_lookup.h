#pragma once
// Small lookups shared by the property readers: the first child of a local name, an attribute
// under the w prefix (else bare), and the common ways of reading its value.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::reader {

// The first element child whose local name is `local`, whatever its prefix.
inline const xml::XmlElement* first_child(const xml::XmlElement* parent, std::string_view local) {
  return parent ? xml::find_child(*parent, "w", local) : nullptr;
}

// The attribute w:`local` (else bare `local`) as written; none without an element.
std::optional<std::string> w_attr(const xml::XmlElement* element, std::string_view local);

// The same, but an empty value counts as absent.
std::optional<std::string> w_attr_nonempty(const xml::XmlElement* element, std::string_view local);

// parse_leading_int of the attribute w:`local`.
std::optional<double> w_attr_number(const xml::XmlElement* element, std::string_view local);

// The w:val of the first child named `local`, as written / non-empty / as a number.
std::optional<std::string> child_val(const xml::XmlElement* parent, std::string_view local);
std::optional<std::string> child_val_nonempty(const xml::XmlElement* parent,
                                              std::string_view local);
std::optional<double> child_val_number(const xml::XmlElement* parent, std::string_view local);

// The text cut to its first `count` Unicode scalar values.
std::string cut_to_scalars(std::string_view utf8, std::size_t count);

}  // namespace qo::reader
