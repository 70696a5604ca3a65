#include "drawingml/chart_read/chart_text.h"

#include "common/white_space.h"
#include "drawingml/chart_read/chart_elements.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

std::optional<std::string> non_empty(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::vector<const xml::XmlElement*> collect_t_elements(const xml::XmlElement& start) {
  std::vector<const xml::XmlElement*> found;
  if (xml::local_name(start.name) == "t") found.push_back(&start);
  // One frame per open level, as in find_descendant_by_local_name.
  struct Frame {
    const xml::XmlElement* parent;
    std::size_t next;
  };
  std::vector<Frame> path;
  path.push_back({&start, 0});
  while (!path.empty() && found.size() < kMaxChartTextElements) {
    Frame& frame = path.back();
    if (frame.next == frame.parent->children.size()) {
      path.pop_back();
      continue;
    }
    const xml::XmlElement* child = frame.parent->children[frame.next++].as_element();
    if (!child) continue;
    if (xml::local_name(child->name) == "t") found.push_back(child);
    if (path.size() < kChartSearchDepth) path.push_back({child, 0});
  }
  return found;
}

std::optional<std::string> read_chart_text(const xml::XmlElement* element) {
  if (!element) return std::nullopt;
  if (const xml::XmlElement* rich = find_descendant_by_local_name(*element, "rich")) {
    std::string joined;
    for (const xml::XmlElement* t : collect_t_elements(*rich)) t->append_all_text(joined);
    if (auto text = non_empty(std::string(trim_white_space(joined)))) return text;
  }
  const xml::XmlElement* cached = find_descendant_by_local_name(*element, "v");
  if (!cached) return std::nullopt;
  return non_empty(trimmed_whole_text(*cached));
}

}  // namespace qo::drawingml
