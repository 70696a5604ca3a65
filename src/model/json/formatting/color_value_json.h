#pragma once
// JSON form of ColorValue: an object of its present members, or an array of five to nine
// elements (the four number members may be left off the end).
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "model/color_value.h"

namespace qo::model {

extern const json::Codec<ColorValue> kColorValueJson;

json::Result<ColorValue> read_color_value_from_content(const json::Content& content);
json::Result<ColorValue> read_color_value_from_value(const json::Value& value);
json::Value color_value_to_value(const ColorValue& color);
// The value-tree form of a colour that the caller no longer needs.
json::Value color_value_into_json_value(ColorValue color);
// Appends the compact text of the colour.
void write_color_value_json(const ColorValue& color, std::string& out);

}  // namespace qo::model
