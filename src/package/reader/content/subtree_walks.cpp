/*
 * Walks an element's subtree for two purposes: gathering its text in document order, and finding
 * out whether it holds a drawing object. Both walks keep the nodes still to visit in a heap vector
 * instead of recursing, so deep nesting costs heap memory and not native stack.
 */
#include "package/reader/content/subtree_walks.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "xml/xml_names.h"

namespace qo::reader {
namespace {

bool is_drawing_object_name(std::string_view name) {
  const std::string_view local = xml::local_name(name);
  return local == "pict" || local == "object" || local == "drawing";
}

}  // namespace

void append_text(const xml::XmlElement& element, std::string& out) {
  // Most elements asked (w:t above all) hold text alone, which needs no walk.
  const auto holds_element = [](const xml::XmlNode& child) { return child.as_element() != nullptr; };
  if (std::none_of(element.children.begin(), element.children.end(), holds_element)) {
    for (const xml::XmlNode& child : element.children) {
      if (child.is_text()) out += child.text();
    }
    return;
  }
  std::vector<const xml::XmlNode*> pending;
  // Children go on in reverse so that the first is popped first: a, b, c are pushed as c, b, a and
  // their text comes out as "abc".
  for (auto it = element.children.rbegin(); it != element.children.rend(); ++it) {
    pending.push_back(&*it);
  }
  while (!pending.empty()) {
    const xml::XmlNode* node = pending.back();
    pending.pop_back();
    if (const xml::XmlElement* child = node->as_element()) {
      for (auto it = child->children.rbegin(); it != child->children.rend(); ++it) {
        pending.push_back(&*it);
      }
    } else if (node->is_text()) {
      out += node->text();
    }
  }
}

bool contains_drawing_object(const xml::XmlNode& node) {
  std::vector<const xml::XmlElement*> pending;
  if (const xml::XmlElement* element = node.as_element()) pending.push_back(element);
  while (!pending.empty()) {
    const xml::XmlElement* element = pending.back();
    pending.pop_back();
    // The test is made on popping, so it covers the starting node too. One match settles the
    // answer whatever the order of the visit, so the children are pushed forwards.
    if (is_drawing_object_name(element->name)) return true;
    for (const xml::XmlNode& child : element->children) {
      if (const xml::XmlElement* child_element = child.as_element()) pending.push_back(child_element);
    }
  }
  return false;
}

}  // namespace qo::reader
