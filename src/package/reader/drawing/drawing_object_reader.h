#pragma once
// The drawing reader's entry for drawings inside runs: one w:drawing, w:pict or w:object becomes
// at most one run-content item (a picture, shape, chart, horizontal rule or a drawing kept as XML).
#include <expected>
#include <optional>

#include "model/run_content.h"
#include "package/reader/drawing/support/drawing_read_context.h"
#include "package/parse_error.h"
#include "xml/xml_node.h"

namespace qo::reader {

// No item for a text box (read with its paragraph instead) or for a drawing that cannot be read.
// A SmartArt reference whose parts are missing gives the kept-placeholder item, so the drawing
// stays in the run as the XML it was read from. Fails only for a chart target that escapes the
// package and for unreadable SmartArt parts.
std::expected<std::optional<model::RunContent>, package::DocxParseError> read_drawing_object(
    const xml::XmlElement& element, DrawingReadContext& context);

// The item that asks the run's drawing reader to keep the drawing's placeholder: an
// opaque drawing with no kind and no markup, which no reader produces otherwise.
model::RunContent kept_drawing_placeholder();
bool is_kept_drawing_placeholder(const model::RunContent& item);

}  // namespace qo::reader
