#pragma once
// JSON form of shape blocks: read from buffered content (a block's body, an image run's inline
// shape, a shape's children), written as compact text (an image run in the layout result) and
// as a value tree (the display-list bridge). No writer fails.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "common/owned_box.h"
#include "layout/input/shape_block.h"

namespace qo::layout {

// Also the body of the "shape" kind of layout blocks.
extern const json::RecordDesc kShapeBlockRecord;
extern const json::Codec<ShapeBlock> kShapeBlockJson;

// An object, or an array of exactly the 30 values.
json::Result<ShapeBlock> read_shape_block(const json::Content& content);

// "sdtGroups" 0 … "pmEnd" 29, any other key 30.
std::size_t match_shape_block_field(std::string_view key);

// One shape as a compact object with no key before it.
void write_shape_block(json::Emitter& out, const ShapeBlock& shape);
json::Value to_json_value(const ShapeBlock& shape);

// Entries of the object being built: "geometryPath", "innerText" (null for no list),
// "innerMeasures" (null for no list) and "children".
void shape_block_geometry_path_to_value(json::Object& holder, const std::vector<json::Value>& path);
void shape_block_inner_text_to_value(json::Object& holder, const OwnedBox<std::vector<ParagraphBlock>>& text);
void inner_measures_to_value(json::Object& holder, const OwnedBox<std::vector<ParagraphExtent>>& measures);
void shape_block_children_to_value(json::Object& holder, const std::vector<ShapeBlock>& children);

}  // namespace qo::layout
