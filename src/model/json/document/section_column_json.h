#pragma once
// JSON form of a section's text columns: a list of {"width", "space"} objects, both optional.
// The column text writer also serves the layout input's column definition.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/section_column.h"

namespace qo::model {

extern const json::Codec<Column> kColumnJson;

// Null gives an absent list; any other value but an array is refused ("a sequence").
json::Result<std::optional<std::vector<Column>>> read_column_list_from_value(const json::Value& value);
json::Result<std::optional<std::vector<Column>>> read_column_list_from_content(const json::Content& content);
// 0 for "width", 1 for "space", 2 for any other key.
std::size_t match_column_field(std::string_view key);

}  // namespace qo::model
