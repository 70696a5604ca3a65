#pragma once
// One block of a story written back: a paragraph, a table with its grid, rows and cells, a block
// content control, or a kept raw XML block. Cells and controls recurse into their blocks.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/block_content.h"
#include "model/table.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

WriteResult write_blocks(const model::BlockContent& block, SerializerContext& context);

// The widths of the table's w:tblGrid columns; empty when no grid is written.
std::vector<std::int64_t> table_grid_widths(const model::Table& table);

}  // namespace qo::writer
