/*
 * Describes blocks and block-measure pairs as constexpr tables and builds the codecs that read
 * them. The "kind" tag picks a row of the variant table, and that row's record description,
 * defined with its own kind of block, reads the body. The two read functions only hand a
 * json::Value to these codecs and pass the result or error back.
 */
#include "layout/build_input/block_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/content.h"
#include "layout/build_input/chart_block_in_json.h"
#include "layout/build_input/drawing_block_in_json.h"
#include "layout/build_input/measure_in_json.h"
#include "layout/build_input/paragraph_block_in_json.h"
#include "layout/build_input/table_block_in_json.h"
#include "layout/display_list/codec_fields.h"

namespace qo::build_input {

using display::required_field;

// Rows stand in the order of the BlockIn alternatives, so a row's position is also its variant
// index: "shape" is row 4 and alternative 4. Add or move a kind in both places together.
constexpr json::VariantDesc kBlockInVariants[] = {
    {"paragraph", &kParagraphBlockInDesc, "struct ParagraphBlockIn"},
    {"table", &kTableBlockInDesc, "struct TableBlockIn"},
    {"image", &kImageBlockInDesc, "struct ImageBlockIn"},
    {"textBox", &kTextBoxBlockInDesc, "struct TextBoxBlockIn"},
    {"shape", &kShapeBlockInDesc, "struct ShapeBlockIn"},
    {"chart", &kChartBlockInDesc, "struct ChartBlockIn"},
    {"unsupported", nullptr, ""},
};
// Must stay the index of the "unsupported" row, which has no record description because
// UnsupportedBlockIn is empty.
constexpr std::size_t kUnsupportedBlock = 6;
constexpr json::UnionDesc kBlockInUnion{"kind", "internally tagged enum BlockIn", kBlockInVariants,
                                        json::variant_ops<BlockIn>(), kUnsupportedBlock,
                                        json::IndexTags::BufferedOnly};
constinit const json::Codec<BlockIn> kBlockInJson = json::union_codec<BlockIn>(kBlockInUnion);
constinit const json::Codec<std::vector<BlockIn>> kBlockInListJson = json::list_of(kBlockInJson);

// The order matters: the pair form [block, measure] is read by position.
constexpr json::FieldDesc kMeasuredBlockInFields[] = {
    required_field<&MeasuredBlockIn::block>("block", kBlockInJson),
    required_field<&MeasuredBlockIn::measure>("measure", kMeasureInJson),
};
constexpr json::RecordDesc kMeasuredBlockInDesc{"struct MeasuredBlockIn", kMeasuredBlockInFields};
constinit const json::Codec<MeasuredBlockIn> kMeasuredBlockInJson = json::record_codec<MeasuredBlockIn>(kMeasuredBlockInDesc);
constinit const json::Codec<std::vector<MeasuredBlockIn>> kMeasuredBlockInListJson = json::list_of(kMeasuredBlockInJson);

json::Result<BlockIn> read_block_in(const json::Value& value) { return json::read_value(value, kBlockInJson); }

json::Result<std::vector<MeasuredBlockIn>> read_measured_block_in(const json::Value& value) {
  return json::read_value(value, kMeasuredBlockInListJson);
}

}  // namespace qo::build_input
