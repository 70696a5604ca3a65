#pragma once
// Reading the main part's root element into the document body.
#include <expected>

#include "model/document_body.h"
#include "package/reader/read_context.h"
#include "xml/xml_node.h"

namespace qo::reader {

// A root other than a w:document, or one without a body, gives the default body.
std::expected<model::DocumentBody, package::DocxParseError> read_body(const xml::XmlElement& root,
                                                                      ReadContext& context);

}  // namespace qo::reader
