#pragma once
// JSON form of UnderlineValue ("style" required, optional "color") and ShadingProperties
// (optional "color", "fill", "pattern"); arrays of exactly two and three elements.
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "model/shading.h"
#include "model/underline_value.h"

namespace qo::model {

extern const json::Codec<UnderlineValue> kUnderlineValueJson;
extern const json::Codec<ShadingProperties> kShadingPropertiesJson;

json::Result<UnderlineValue> read_underline_value_from_value(const json::Value& value);
json::Value underline_value_to_value(const UnderlineValue& underline);
void write_underline_value_json(const UnderlineValue& underline, std::string& out);

json::Result<ShadingProperties> read_shading_properties_from_content(const json::Content& content);
json::Value shading_properties_to_value(const ShadingProperties& shading);
void write_shading_properties_json(const ShadingProperties& shading, std::string& out);

}  // namespace qo::model
