#pragma once
// How the chart readers look at a chart part's element tree. Elements are matched by local name
// (the name after its first colon), so "c:plotArea" and "plotArea" are the same; the first child
// of a name counts and later ones are ignored (xml::find_child_by_local_name). Searches below an
// element stop 64 levels down, so hostile nesting cannot make a reader run away.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::drawingml {

// Elements deeper than this many levels below the start of a search are never examined.
inline constexpr std::size_t kChartSearchDepth = 64;

// The start itself when its local name matches, else the first matching descendant in document
// order (pre-order), looking at most kChartSearchDepth levels below the start.
const xml::XmlElement* find_descendant_by_local_name(const xml::XmlElement& start,
                                                     std::string_view local);

// The attribute written "val", else the one written "c:val", as written (also when empty).
std::optional<std::string_view> val_attribute(const xml::XmlElement& element);

// val_attribute of the first child named `local`; none when the child or its val is missing.
std::optional<std::string_view> child_val(const xml::XmlElement& parent, std::string_view local);

// val_attribute, none when it is missing or empty.
std::optional<std::string_view> read_val_text(const xml::XmlElement& element);

// "1" and "true" are true, "0" and "false" false; any other text and no text are none.
std::optional<bool> parse_chart_bool(std::optional<std::string_view> text);

// parse_chart_bool of child_val: a child written without val is none, not true.
std::optional<bool> read_bool_child(const xml::XmlElement& parent, std::string_view local);

// All text and CDATA of the subtree in document order, as written; trimmed_whole_text trims
// Unicode white space at both ends.
std::string whole_text(const xml::XmlElement& element);
std::string trimmed_whole_text(const xml::XmlElement& element);

}  // namespace qo::drawingml
