/*
 * Runs the generic element search with the drawing readers' depth limit; a null start gives null,
 * so lookups can be chained.
 */
#include "package/reader/drawing/support/drawing_descendant.h"

#include "xml/element_walk.h"

namespace qo::reader {

const xml::XmlElement* find_drawing_descendant(const xml::XmlElement* element,
                                               std::string_view local) {
  if (!element) return nullptr;
  return xml::find_element_below(*element, kDrawingDescendantDepth, local);
}

}  // namespace qo::reader
