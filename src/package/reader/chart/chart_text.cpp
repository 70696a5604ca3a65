/*
 * Extracts display text from a chart element, preferring rich text and using the cached value when
 * the rich text yields nothing. Both routes trim white space and report an empty result as none.
 */
#include "package/reader/chart/chart_text.h"

#include "common/white_space.h"
#include "package/reader/chart/chart_elements.h"
#include "xml/element_walk.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

std::optional<std::string> chart_text_non_empty(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::vector<const xml::XmlElement*> collect_t_elements(const xml::XmlElement& start) {
  std::vector<const xml::XmlElement*> found;
  if (xml::local_name(start.name) == "t") found.push_back(&start);
  if (found.size() < kMaxChartTextElements) {
    xml::visit_elements_below(start, kChartSearchDepth, [&](const xml::XmlElement& element) {
      if (xml::local_name(element.name) == "t") found.push_back(&element);
      // Returning false ends the walk, so the list stops growing exactly at the cap.
      return found.size() < kMaxChartTextElements;
    });
  }
  return found;
}

std::optional<std::string> read_chart_text(const xml::XmlElement* element) {
  if (!element) return std::nullopt;
  if (const xml::XmlElement* rich = find_descendant_by_local_name(*element, "rich")) {
    std::string joined;
    for (const xml::XmlElement* t : collect_t_elements(*rich)) t->append_all_text(joined);
    // Trimming comes after joining, so spaces at the edges of inner runs survive. Rich text
    // holding only white space falls through to the cached value.
    if (auto text = chart_text_non_empty(std::string(trim_white_space(joined)))) return text;
  }
  const xml::XmlElement* cached = find_descendant_by_local_name(*element, "v");
  if (!cached) return std::nullopt;
  return chart_text_non_empty(trimmed_whole_text(*cached));
}

}  // namespace qo::drawingml
