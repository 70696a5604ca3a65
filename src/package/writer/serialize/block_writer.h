#pragma once
// One block of a story written back: a paragraph, a table with its grid, rows and cells, a block
// content control, or a kept raw XML block. Cells and controls recurse into their blocks.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/table.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

WriteResult write_blocks(const model::BlockContent& block, SerializerContext& context);
// The same appended to `out`.
AppendResult append_block(std::string& out, const model::BlockContent& block, SerializerContext& context);

// A story's blocks written in order. A complex field that begins in one paragraph and runs on
// over later blocks is written there without its end mark; the mark opens the first paragraph
// of the block where the field ends, so the field covers the same blocks when read again.
WriteResult write_block_list(std::span<const model::BlockContent> blocks, SerializerContext& context);
// The same appended to `out`.
AppendResult append_block_list(std::string& out, std::span<const model::BlockContent> blocks,
                               SerializerContext& context);

// One end mark a block of a list opens with: the block's index and the mark's run properties.
struct FieldEndMark {
  std::size_t block = 0;
  std::string properties;
};
// The end marks the blocks of a list owe to fields begun in earlier blocks, by block index.
std::vector<FieldEndMark> field_end_marks(std::span<const model::BlockContent> blocks);

// The widths of the table's w:tblGrid columns; empty when no grid is written.
std::vector<std::int64_t> table_grid_widths(const model::Table& table);

}  // namespace qo::writer
