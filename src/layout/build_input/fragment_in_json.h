#pragma once
// Reader of one placed fragment, tagged by "kind"; a kind outside the six painted ones reads
// as UnsupportedFragmentIn without looking at its other keys.
#include <cstddef>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/fragment_in.h"

namespace qo::build_input {

extern const json::Codec<FragmentIn> kFragmentInJson;

json::Result<FragmentIn> read_fragment_in(const json::Value& value);

// "paragraph" 0 … "chart" 5, any other text 6; a value that is not a text fails expecting
// "variant identifier".
json::Result<std::size_t> match_fragment_kind(const json::Value& kind);

// Key indexes in each kind's field table; any other key gives the field count.
std::size_t match_paragraph_fragment_field(std::string_view key);
std::size_t match_table_fragment_field(std::string_view key);
std::size_t match_image_fragment_field(std::string_view key);
std::size_t match_text_box_fragment_field(std::string_view key);
std::size_t match_shape_fragment_field(std::string_view key);
std::size_t match_chart_fragment_field(std::string_view key);

}  // namespace qo::build_input
