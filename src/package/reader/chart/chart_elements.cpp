/*
 * Small lookups shared by the chart readers: finding elements, fetching their val and collecting
 * their text. The val helpers build on each other, from attribute to child to boolean, and pass a
 * missing value along as none. They return views into the element tree, so a caller that outlives
 * the tree has to copy the text.
 */
#include "package/reader/chart/chart_elements.h"

#include "common/white_space.h"
#include "xml/element_walk.h"
#include "xml/xml_names.h"

namespace qo::drawingml {

const xml::XmlElement* find_descendant_by_local_name(const xml::XmlElement& start,
                                                     std::string_view local) {
  // The search below covers descendants only, so the start is tested here.
  if (xml::local_name(start.name) == local) return &start;
  return xml::find_element_below(start, kChartSearchDepth, local);
}

std::optional<std::string_view> val_attribute(const xml::XmlElement& element) {
  const xml::XmlAttribute* prefixed = nullptr;
  for (const xml::XmlAttribute& attribute : element.attributes) {
    if (attribute.name == "val") return attribute.value;
    // Only remembered, not returned, because a plain val may still follow and takes precedence.
    if (attribute.name == "c:val") prefixed = &attribute;
  }
  if (prefixed) return prefixed->value;
  return std::nullopt;
}

std::optional<std::string_view> child_val(const xml::XmlElement& parent, std::string_view local) {
  const xml::XmlElement* child = xml::find_child_by_local_name(parent, local);
  if (!child) return std::nullopt;
  return val_attribute(*child);
}

std::optional<std::string_view> read_val_text(const xml::XmlElement& element) {
  const auto value = val_attribute(element);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

std::optional<bool> parse_chart_bool(std::optional<std::string_view> text) {
  // An empty optional equals neither text, so a missing value falls through to none. Matching is
  // exact: "TRUE" or " 1" gives none too.
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return std::nullopt;
}

std::optional<bool> read_bool_child(const xml::XmlElement& parent, std::string_view local) {
  return parse_chart_bool(child_val(parent, local));
}

std::string whole_text(const xml::XmlElement& element) {
  std::string text;
  element.append_all_text(text);
  return text;
}

std::string trimmed_whole_text(const xml::XmlElement& element) {
  return std::string(trim_white_space(whole_text(element)));
}

}  // namespace qo::drawingml
