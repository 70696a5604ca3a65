#pragma once
// A VML horizontal rule: the single v:rect of a w:pict or w:object marked with the Office
// attribute hr.
#include <optional>

#include "model/horizontal_rule.h"
#include "package/reader/drawing/vml/vml_namespaces.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The rule that `rect` draws, with `container` (the w:pict or w:object) as its XML; none when
// the rect's own width or percentage says it is an ordinary rectangle after all.
std::optional<model::HorizontalRule> read_vml_horizontal_rule(const xml::XmlElement& container,
                                                              const xml::XmlElement& rect,
                                                              const NamespaceBindings& bindings);

}  // namespace qo::reader
