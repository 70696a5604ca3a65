#pragma once
// JSON form of block measures. A measure is an object whose `kind` is a string: a kind outside
// the known ones reads as unsupported, a number never selects one.
#include <span>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/contract/block_extent.h"

namespace qo::layout {

extern const json::Codec<BlockExtent> kBlockExtentJson;
extern const json::Codec<std::vector<BlockExtent>> kBlockExtentListJson;

// One measure from a whole JSON text.
json::Result<BlockExtent> read_block_extent(std::string_view text);

// No writer fails.
json::Value block_extent_to_value(const BlockExtent& extent);
// The entry "innerMeasures" of a text box measure's object.
void text_box_inner_measures_to_value(json::Object& holder, std::span<const ParagraphExtent> measures);
// The entry "columnWidths" of a table measure's object.
void table_extent_column_widths_to_value(json::Object& holder, std::span<const double> widths);

}  // namespace qo::layout
