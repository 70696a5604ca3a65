/*
 * Reads and writes the tagged union of layout blocks by pairing each kind name with the record
 * codec of its body. The kind member selects a row of the variant table, and that row's record
 * handles the other members. Whole blocks and bare tags go through the same union description, so
 * they agree on names and indices.
 */
#include "layout/input/layout_block_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "layout/input/break_blocks_json.h"
#include "layout/input/drawing_blocks_json.h"
#include "layout/input/image_block_json.h"
#include "layout/input/paragraph_block_json.h"
#include "layout/input/shape_block_json.h"
#include "layout/input/table_block_json.h"

namespace qo::layout {

namespace {

// Must equal both the position of the unsupported row below and that of UnsupportedBlock in the
// LayoutBlock variant.
constexpr std::size_t kUnsupportedBlock = 9;
// Rows follow the order of LayoutBlock's alternatives, because a row's index is also the variant
// index: "image" is row 2 and ImageBlock is alternative 2. Adding a kind means changing both lists
// and the fallback index together.
constexpr json::VariantDesc kLayoutBlockVariants[] = {
    {"paragraph", &kParagraphBlockRecord, "struct ParagraphBlock"},
    {"table", &kTableBlockRecord, "struct TableBlock"},
    {"image", &kImageBlockRecord, "struct ImageBlock"},
    {"shape", &kShapeBlockRecord, "struct ShapeBlock"},
    {"chart", &kChartBlockRecord, "struct ChartBlock"},
    {"textBox", &kTextBoxBlockRecord, "struct TextBoxBlock"},
    {"sectionBreak", &kSectionBreakBlockRecord, "struct SectionBreakBlock"},
    {"pageBreak", &kPageBreakBlockRecord, "struct PageBreakBlock"},
    {"columnBreak", &kColumnBreakBlockRecord, "struct ColumnBreakBlock"},
    {"unsupported", nullptr, ""},
};
constexpr json::UnionDesc kLayoutBlockUnion{"kind", "internally tagged enum LayoutBlock", kLayoutBlockVariants,
                                 json::variant_ops<LayoutBlock>(), kUnsupportedBlock,
                                 json::IndexTags::BufferedOnly};

}  // namespace

constinit const json::Codec<LayoutBlock> kLayoutBlockJson = json::union_codec<LayoutBlock>(kLayoutBlockUnion);
constinit const json::Codec<std::vector<LayoutBlock>> kLayoutBlockListJson = json::list_of(kLayoutBlockJson);

json::Result<LayoutBlock> read_layout_block(std::string_view text) { return json::read_text(text, kLayoutBlockJson); }

json::Result<std::vector<LayoutBlock>> read_layout_block_list(const json::Content& content) {
  return json::read_content(content, kLayoutBlockListJson);
}

// The text is the tag's JSON value, quotes included, so "table" in quotes gives 1. Malformed JSON
// returns the parse error before any name is matched. The final false refuses numeric tags.
json::Result<std::size_t> read_layout_block_kind(std::string_view text) {
  auto tag = json::parse_content(text);
  if (!tag) return std::unexpected(tag.error());
  return json::union_variant_of(*tag, kLayoutBlockUnion, false);
}

// Here true admits numeric tags: 1 selects the table kind, and 12 falls back to 9.
json::Result<std::size_t> read_layout_block_kind_from_content(const json::Content& tag) {
  return json::union_variant_of(tag, kLayoutBlockUnion, true);
}

// Takes the bare name without JSON quotes and cannot report an error; an unknown name simply gives
// the fallback index.
std::size_t match_layout_block_kind(std::string_view name) { return json::union_variant_named(name, kLayoutBlockUnion); }

json::Value to_json_value(const LayoutBlock& block) { return json::write_value(block, kLayoutBlockJson); }

}  // namespace qo::layout
