#pragma once
// Readers of shape, image and text-box blocks. Blocks of the block union are read from the
// buffered content the union set aside; a shape an image run carries is read straight from
// its value by the paragraph painter.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/json/codec.h"
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/drawing_block_in.h"

namespace qo::build_input {

extern const json::RecordDesc kShapeBlockInDesc;
extern const json::RecordDesc kImageBlockInDesc;
extern const json::RecordDesc kTextBoxBlockInDesc;
extern const json::Codec<ShapeBlockIn> kShapeBlockInJson;
extern const json::Codec<std::vector<ShapePathCommand>> kShapePathCommandListJson;

json::Result<ShapeBlockIn> read_shape_block_in(const json::Value& value);
json::Result<std::vector<ShapePathCommand>> read_shape_path_command_list_from_value(const json::Value& value);
json::Result<std::vector<ShapePathCommand>> read_shape_path_command_list_from_entries(const json::Content& content);

// "move" 0 … "close" 4; any other text fails listing the five names.
json::Result<std::size_t> shape_path_command_type_from_str(std::string_view name);
// "sdtGroups" 0 … "pmEnd" 20, any other key 21.
std::size_t match_image_block_field(std::string_view key);
// Shared with the layout input's anchored positions: "horizontal" 0 … "behindDoc" 5, else 6.
std::size_t match_image_run_position_field(std::string_view key);

}  // namespace qo::build_input
