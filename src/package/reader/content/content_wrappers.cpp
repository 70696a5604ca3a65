#include "package/reader/content/content_wrappers.h"

#include <string_view>

#include "package/reader/content/element_searches.h"
#include "package/reader/content/subtree_walks.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Prefixes whose markup the readers turn into content or properties. A choice that needs any
// other (w16se symbols, chart extensions, ink, 3D models) is passed over for the fallback the
// writer provided, which holds what an older reader shows.
constexpr std::string_view kUnderstoodPrefixes[] = {"w",   "r",   "m",   "o",   "v",   "a",
                                                    "wp",  "pic", "w10", "w14", "w15", "wpc",
                                                    "wpg", "wps", "wp14"};

bool is_understood(std::string_view prefix) {
  for (std::string_view understood : kUnderstoodPrefixes) {
    if (prefix == understood) return true;
  }
  return false;
}

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Every prefix of a Requires value (a list separated by XML white space) is understood; an empty
// list asks for nothing.
bool requirements_met(std::string_view requires_value) {
  std::size_t at = 0;
  while (at < requires_value.size()) {
    if (is_xml_space(requires_value[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < requires_value.size() && !is_xml_space(requires_value[end])) ++end;
    if (!is_understood(requires_value.substr(at, end - at))) return false;
    at = end;
  }
  return true;
}

}  // namespace

const XmlElement* chosen_alternate_branch(const XmlElement& alternate) {
  const XmlElement* fallback = nullptr;
  for (const xml::XmlNode& node : alternate.children) {
    const XmlElement* branch = node.as_element();
    if (branch == nullptr) continue;
    const std::string_view local = xml::local_name(branch->name);
    if (local == "Choice" && requirements_met(branch->attr(std::nullopt, "Requires").value_or(""))) {
      return branch;
    }
    if (local == "Fallback" && fallback == nullptr) fallback = branch;
  }
  return fallback;
}

// Names are matched on their local name, whatever the prefix, as the readers match them.
std::optional<const XmlElement*> content_in_place_of(const XmlElement& element) {
  const std::string_view local = xml::local_name(element.name);
  if (local == "customXml" || local == "smartTag" || local == "bdo" || local == "dir") return &element;
  if (local == "AlternateContent") return chosen_alternate_branch(element);
  return std::nullopt;
}

bool is_run_content_alternate(const XmlElement& element) {
  if (xml::local_name(element.name) != "AlternateContent") return false;
  for (const xml::XmlNode& child : element.children) {
    if (contains_drawing_object(child)) return false;
  }
  return true;
}

std::vector<const XmlElement*> alternate_run_children(const XmlElement& alternate) {
  const XmlElement* branch = chosen_alternate_branch(alternate);
  if (branch == nullptr) return {};
  return collect_children_through(*branch, [](const XmlElement& child) -> std::optional<const XmlElement*> {
    if (!is_run_content_alternate(child)) return std::nullopt;
    return chosen_alternate_branch(child);
  });
}

}  // namespace qo::reader
