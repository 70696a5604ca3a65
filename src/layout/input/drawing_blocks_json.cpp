/*
 * Maps chart and text-box blocks to and from JSON through one field table each. The tables pull in
 * the codecs of nested parts such as positions, edges, groups and paragraphs, and are used twice:
 * to build the block codecs and to number keys in the match functions. Two further functions write
 * a single member, the chart data or the paragraph list, into an object that is being built.
 */
#include "layout/input/drawing_blocks_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/input/anchor_position_json.h"
#include "layout/input/block_id_json.h"
#include "layout/input/box_records_json.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/paragraph_block_json.h"
#include "layout/input/sdt_group_json.h"

namespace qo::layout {

namespace {

// Shared by both tables, so charts and text boxes read and write groups and positions alike.
constexpr auto kBoxedDrawingSdtGroups = json::boxed_optional_of(kSdtGroupListJson);
constexpr auto kBoxedDrawingPosition = json::boxed_optional_of(kImageRunPositionJson);

// Required are id, chart, width and height; the other rows are optional. Row numbers are the
// results of match_chart_block_field: "chart" is 2, "pmEnd" is 13, and an unknown key gives 14.
constexpr json::FieldDesc kChartBlockFields[] = {
    optional_field<&ChartBlock::sdt_groups>("sdtGroups", kBoxedDrawingSdtGroups),
    json::field<&ChartBlock::id>("id", kBlockIdJson),
    // Required, but a present null is kept: the chart data is whatever the caller gave.
    json::field<&ChartBlock::chart>("chart", json::kAnyValue),
    json::field<&ChartBlock::width>("width", json::kF64),
    json::field<&ChartBlock::height>("height", json::kF64),
    optional_field<&ChartBlock::position>("position", kBoxedDrawingPosition),
    optional_field<&ChartBlock::wrap_type>("wrapType", kBoxedString),
    optional_field<&ChartBlock::wrap_text>("wrapText", kBoxedString),
    optional_field<&ChartBlock::relative_height>("relativeHeight", kOptionalU64),
    optional_field<&ChartBlock::behind_doc>("behindDoc", kOptionalBool),
    optional_field<&ChartBlock::doc_start>("docStart", kOptionalF64),
    optional_field<&ChartBlock::doc_end>("docEnd", kOptionalF64),
    optional_field<&ChartBlock::pm_start>("pmStart", kOptionalF64),
    optional_field<&ChartBlock::pm_end>("pmEnd", kOptionalF64),
};

// Used by the "content" row and by text_box_content_to_value, which keeps the paragraph list in
// the same form on both paths.
constexpr auto kTextBoxParagraphs = json::list_of(kParagraphBlockJson);
// The margins as a whole may be absent, but once given they need all four edges, because
// kBoxEdgesJson has no optional rows.
constexpr auto kBoxedTextBoxEdges = json::boxed_optional_of(kBoxEdgesJson);

using TextBox = TextBoxBlock;
// Only id, width and content are required. The numbering is separate from the chart table's:
// "width" is 2 here but 3 there, and an unknown key gives 22. A number from one match function
// must not be used with the other block.
constexpr json::FieldDesc kTextBoxBlockFields[] = {
    optional_field<&TextBox::sdt_groups>("sdtGroups", kBoxedDrawingSdtGroups),
    json::field<&TextBox::id>("id", kBlockIdJson),
    json::field<&TextBox::width>("width", json::kF64),
    optional_field<&TextBox::height>("height", kOptionalF64),
    optional_field<&TextBox::fill_color>("fillColor", kBoxedString),
    optional_field<&TextBox::outline_width>("outlineWidth", kOptionalF64),
    optional_field<&TextBox::outline_color>("outlineColor", kBoxedString),
    optional_field<&TextBox::outline_style>("outlineStyle", kBoxedString),
    optional_field<&TextBox::margins>("margins", kBoxedTextBoxEdges),
    json::field<&TextBox::content>("content", kTextBoxParagraphs),
    optional_field<&TextBox::display_mode>("displayMode", kBoxedString),
    optional_field<&TextBox::css_float>("cssFloat", kBoxedString),
    optional_field<&TextBox::wrap_type>("wrapType", kBoxedString),
    optional_field<&TextBox::wrap_text>("wrapText", kBoxedString),
    optional_field<&TextBox::anchor_target>("anchorTarget", kBoxedString),
    optional_field<&TextBox::position>("position", kBoxedDrawingPosition),
    optional_field<&TextBox::dist_top>("distTop", kOptionalF64),
    optional_field<&TextBox::dist_bottom>("distBottom", kOptionalF64),
    optional_field<&TextBox::dist_left>("distLeft", kOptionalF64),
    optional_field<&TextBox::dist_right>("distRight", kOptionalF64),
    optional_field<&TextBox::pm_start>("pmStart", kOptionalF64),
    optional_field<&TextBox::pm_end>("pmEnd", kOptionalF64),
};

}  // namespace

// Each record refers to its table rather than listing fields again, so a new member needs a row
// only in the table.
constexpr json::RecordDesc kChartBlockRecord{"struct ChartBlock", kChartBlockFields};
constexpr json::RecordDesc kTextBoxBlockRecord{"struct TextBoxBlock", kTextBoxBlockFields};
constinit const json::Codec<ChartBlock> kChartBlockJson = json::record_codec<ChartBlock>(kChartBlockRecord);
constinit const json::Codec<TextBoxBlock> kTextBoxBlockJson = json::record_codec<TextBoxBlock>(kTextBoxBlockRecord);

// Both lookups search the tables the codecs are built from, so a key added there is recognised
// here with no further change.
std::size_t match_chart_block_field(std::string_view key) { return field_index(kChartBlockFields, key); }
std::size_t match_text_box_block_field(std::string_view key) { return field_index(kTextBoxBlockFields, key); }

// The data is already a JSON value and goes in without a codec. A null is stored as an entry too,
// which matters because reading a chart block requires the "chart" member to be present.
void chart_block_chart_to_value(json::Object& holder, const json::Value& chart) {
  holder.insert_or_assign("chart", chart);
}
// There is no shortcut for an empty list: the entry is written regardless, as reading a text box
// requires "content".
void text_box_content_to_value(json::Object& holder, const std::vector<ParagraphBlock>& content) {
  holder.insert_or_assign("content", json::write_value(content, kTextBoxParagraphs));
}

}  // namespace qo::layout
