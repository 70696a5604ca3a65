#pragma once
// Text boxes of a paragraph's drawings: the box's block content read one nesting level deeper,
// carried as JSON blocks in a shape appended to the run that holds the drawing.
#include <cstddef>
#include <cstdint>
#include <expected>

#include "model/paragraph.h"
#include "package/reader/content/read_context.h"
#include "package/parse_error.h"
#include "xml/xml_node.h"

namespace qo::reader {

// A drawing that is no text box leaves the paragraph unchanged. `run_index` is the position in
// the paragraph's content of the run holding the drawing; past the end, the last run is taken.
// `depth` is the nesting depth of the container holding the paragraph. Fails with the block
// reader's failures (the nesting limit among them); the paragraph is then unchanged.
std::expected<void, package::DocxParseError> read_text_box(const ReadContext& context,
                                                           model::Paragraph& paragraph,
                                                           const xml::XmlElement& drawing,
                                                           std::size_t run_index,
                                                           std::uint64_t depth);

}  // namespace qo::reader
