#pragma once
// Reading the main part's root element into the document body.
#include <expected>

#include "model/document_body.h"
#include "package/reader/read_context.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The w:body of a w:document root; null for any other root.
const xml::XmlElement* document_body_element(const xml::XmlElement& root);

// A root other than a w:document, or one without a body, gives the default body. The section
// list is left to the caller (`section_ranges_of_blocks`), who builds it once the part's XML tree
// is freed, so that a body of many sections never holds the tree and the list at once.
std::expected<model::DocumentBody, package::DocxParseError> read_body(const xml::XmlElement& root,
                                                                      ReadContext& context);

}  // namespace qo::reader
