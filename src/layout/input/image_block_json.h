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

// An object, or an array of at least the first four values.
json::Result<ImageAnchor> read_image_anchor(const json::Content& content);
// An object, or an array in declaration order whose trailing optional positions other than
// those of the stored drawing values must be there.
json::Result<ImageBlock> read_image_block(const json::Content& content);

// "isAnchored" 0 … "wrapPolygon" 10, any other key 11.
std::size_t match_image_anchor_field(std::string_view key);
// "sdtGroups" 0 … "pmEnd" 21, any other key 22.
std::size_t match_image_block_field(std::string_view key);

// The entry "anchor" of `holder`.
void image_anchor_to_value(json::Object& holder, const ImageAnchor& anchor);

}  // namespace qo::layout
