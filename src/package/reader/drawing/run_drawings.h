#pragma once
// The drawing objects of one w:r read into the run's content: each w:drawing, w:pict and
// w:object child, and each mc:AlternateContent child with one below it, takes the place of the
// item kept for it by the run-content reader.
#include <expected>

#include "model/run.h"
#include "package/reader/drawing/support/drawing_read_context.h"
#include "package/parse_error.h"
#include "xml/xml_node.h"

namespace qo::reader {

// `run` is the w:r the run was read from. The first failure of the drawing reader is returned
// and the run is left partly replaced.
std::expected<void, package::DocxParseError> read_run_drawings(model::Run& run,
                                                               const xml::XmlElement& source,
                                                               DrawingReadContext& context);

}  // namespace qo::reader
