#pragma once
// JSON form of image blocks and their anchors, read from buffered content.
#include <cstddef>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/image_block.h"

namespace qo::layout {

// Also the body of the "image" kind of layout blocks.
extern const json::RecordDesc kImageBlockRecord;
extern const json::Codec<ImageBlock> kImageBlockJson;
extern const json::Codec<ImageAnchor> kImageAnchorJson;

// "isAnchored" 0 … "wrapPolygon" 10, any other key 11.
std::size_t match_image_anchor_field(std::string_view key);
// "sdtGroups" 0 … "pmEnd" 21, any other key 22.
std::size_t match_image_block_field(std::string_view key);

}  // namespace qo::layout
