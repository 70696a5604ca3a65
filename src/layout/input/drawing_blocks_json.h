#pragma once
// JSON form of chart and text-box blocks, read from buffered content.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "common/json/value.h"
#include "layout/input/drawing_blocks.h"

namespace qo::layout {

// Also the bodies of the "chart" and "textBox" kinds of layout blocks.
extern const json::RecordDesc kChartBlockRecord;
extern const json::RecordDesc kTextBoxBlockRecord;
extern const json::Codec<ChartBlock> kChartBlockJson;
extern const json::Codec<TextBoxBlock> kTextBoxBlockJson;

// "sdtGroups" 0 … "pmEnd" 13, any other key 14; "sdtGroups" 0 … "pmEnd" 21, else 22.
std::size_t match_chart_block_field(std::string_view key);
std::size_t match_text_box_block_field(std::string_view key);

// The entry "chart" (the data as stored, null included) and "content" of `holder`.
void chart_block_chart_to_value(json::Object& holder, const json::Value& chart);
void text_box_content_to_value(json::Object& holder, const std::vector<ParagraphBlock>& content);

}  // namespace qo::layout
