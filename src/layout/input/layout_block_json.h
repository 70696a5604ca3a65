#pragma once
// JSON form of layout blocks. From JSON text (a measured item's block) the tag must be a name;
// from buffered content (a table cell's blocks) it may also be the kind's index, 9 and above
// giving an unsupported block.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/input/layout_block.h"

namespace qo::layout {

extern const json::Codec<LayoutBlock> kLayoutBlockJson;
extern const json::Codec<std::vector<LayoutBlock>> kLayoutBlockListJson;

// One block from a whole JSON text.
json::Result<LayoutBlock> read_layout_block(std::string_view text);
// A table cell's blocks: a JSON array of blocks.
json::Result<std::vector<LayoutBlock>> read_layout_block_list(const json::Content& content);

// The variant index a tag value selects: from text only a name; from buffered content a name or
// a non-negative integer.
json::Result<std::size_t> read_layout_block_kind(std::string_view text);
json::Result<std::size_t> read_layout_block_kind_from_content(const json::Content& tag);

// "paragraph" 0 … "columnBreak" 8, any other name 9.
std::size_t match_layout_block_kind(std::string_view name);

json::Value to_json_value(const LayoutBlock& block);

}  // namespace qo::layout
