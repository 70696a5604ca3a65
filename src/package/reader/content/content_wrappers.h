#pragma once
// The one rule by which every reader of story content sees through the elements that only wrap
// it: the body readers, the path walkers that locate their blocks again, and the source view's
// scanners all ask here, so they agree on what a story holds.
#include <optional>
#include <span>
#include <vector>

#include "xml/xml_node.h"

namespace qo::reader {

// The branch of an mc:AlternateContent that is read: the first mc:Choice whose Requires names
// only prefixes the readers understand, else the first mc:Fallback; null when there is neither.
const xml::XmlElement* chosen_alternate_branch(const xml::XmlElement& alternate);

// For an element of story content that only wraps content, the element whose children are read
// in its place: the element itself for w:customXml, w:smartTag, w:bdo and w:dir, the chosen
// branch (possibly null, then nothing is read) for mc:AlternateContent. None for any other
// element, which is read as itself.
std::optional<const xml::XmlElement*> content_in_place_of(const xml::XmlElement& element);

// An mc:AlternateContent inside a run none of whose branches holds a drawing object: its chosen
// branch is run content. One that holds a drawing object is left to the drawing reader.
bool is_run_content_alternate(const xml::XmlElement& element);

// The elements of the chosen branch of such an alternate content, with alternate contents in it
// replaced by theirs in turn, in document order.
std::vector<const xml::XmlElement*> alternate_run_children(const xml::XmlElement& alternate);

// Calls `visit` for each element among the children of a w:r as its content is read, in
// document order: an alternate content that is run content stands for its chosen branch.
template <class Visit>
void for_each_run_child(std::span<const xml::XmlNode> children, Visit&& visit) {
  for (const xml::XmlNode& node : children) {
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    if (!is_run_content_alternate(*child)) {
      visit(*child);
      continue;
    }
    for (const xml::XmlElement* chosen : alternate_run_children(*child)) visit(*chosen);
  }
}

}  // namespace qo::reader
