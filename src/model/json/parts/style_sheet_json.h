#pragma once
// JSON form of the style sheet (written only; nothing reads it back whole).
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "model/style_sheet.h"

namespace qo::model {

extern const json::Codec<StyleSheet> kStyleSheetJson;

json::Value style_sheet_to_json_value(const StyleSheet& styles);
json::Value table_style_properties_to_value(const std::vector<TableStyleConditionalProperties>& list);
void write_style_sheet_json(const StyleSheet& styles, std::string& out);

}  // namespace qo::model
