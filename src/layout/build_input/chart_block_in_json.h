#pragma once
// Readers of chart blocks, always from the buffered content the block union set aside.
#include <cstddef>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/fwd.h"
#include "layout/build_input/chart_block_in.h"

namespace qo::build_input {

extern const json::RecordDesc kChartBlockInDesc;

// Key indexes in declaration order; any other key gives the field count.
std::size_t match_chart_text_field(std::string_view key);
std::size_t match_chart_line_field(std::string_view key);
std::size_t match_chart_data_labels_field(std::string_view key);
std::size_t match_chart_axis_field(std::string_view key);
std::size_t match_chart_axes_field(std::string_view key);

}  // namespace qo::build_input
