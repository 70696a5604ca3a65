#pragma once
// Reading the block children of a story container into the model's blocks.
#include <cstdint>
#include <expected>
#include <vector>

#include "model/block_content.h"
#include "package/reader/read_context.h"
#include "xml/xml_node.h"

namespace qo::reader {

// `depth` is 0 for a story; cells, content controls and text boxes are read one level deeper.
// `in_header_footer` is true only for header and footer stories.
std::expected<std::vector<model::BlockContent>, package::DocxParseError> read_block_content(
    const ReadContext& context, const xml::XmlElement& container, std::uint64_t depth,
    bool in_header_footer);

}  // namespace qo::reader
