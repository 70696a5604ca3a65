#pragma once
// One w:tbl into a Table: properties and their tracked changes, grid column widths, rows with
// tracked insertions and deletions, cells with tracked changes and their block content.
#include <cstdint>
#include <expected>

#include "model/table.h"
#include "package/reader/content/read_context.h"
#include "package/parse_error.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The table is built in its own allocation, shared as a block is; cells are read one level deeper
// than `depth`.
std::expected<model::Shared<model::Table>, package::DocxParseError> read_table(
    const ReadContext& context, const xml::XmlElement& table, std::uint64_t depth,
    bool in_header_footer);

}  // namespace qo::reader
