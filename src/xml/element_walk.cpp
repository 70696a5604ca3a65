#include "xml/element_walk.h"

#include <vector>

#include "xml/xml_names.h"

namespace qo::xml {

void visit_elements_below(const XmlElement& start, std::size_t max_depth,
                          const std::function<bool(const XmlElement&)>& visit) {
  if (max_depth == 0) return;
  // One frame per open level: the element whose children are walked and the next child to look
  // at. The children of the frame at path[d] sit d + 1 levels below the start.
  struct Frame {
    const XmlElement* parent;
    std::size_t next;
  };
  std::vector<Frame> path;
  path.push_back({&start, 0});
  while (!path.empty()) {
    Frame& frame = path.back();
    if (frame.next == frame.parent->children.size()) {
      path.pop_back();
      continue;
    }
    const XmlElement* child = frame.parent->children[frame.next++].as_element();
    if (!child) continue;
    if (!visit(*child)) return;
    if (path.size() < max_depth) path.push_back({child, 0});
  }
}

const XmlElement* find_element_below(const XmlElement& start, std::size_t max_depth,
                                     std::string_view local) {
  const XmlElement* found = nullptr;
  visit_elements_below(start, max_depth, [&](const XmlElement& element) {
    if (local_name(element.name) != local) return true;
    found = &element;
    return false;
  });
  return found;
}

}  // namespace qo::xml
