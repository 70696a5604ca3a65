#include "parse/reader/drawing/drawing_descendant.h"

#include <cstddef>
#include <vector>

#include "xml/xml_names.h"

namespace qo::reader {

const xml::XmlElement* find_drawing_descendant(const xml::XmlElement* element,
                                               std::string_view local) {
  if (!element) return nullptr;
  // One frame per open level: the element whose children are walked and the next child to look at.
  struct Frame {
    const xml::XmlElement* parent;
    std::size_t next;
  };
  std::vector<Frame> path;
  path.push_back({element, 0});
  while (!path.empty()) {
    Frame& frame = path.back();
    if (frame.next == frame.parent->children.size()) {
      path.pop_back();
      continue;
    }
    const xml::XmlElement* child = frame.parent->children[frame.next++].as_element();
    if (!child) continue;
    if (xml::local_name(child->name) == local) return child;
    // The child sits path.size() levels below the start; its children one level deeper.
    if (path.size() < kDrawingDescendantDepth) path.push_back({child, 0});
  }
  return nullptr;
}

}  // namespace qo::reader
