#pragma once
// JSON form of NumberingProperties: {"numId": f64, "ilvl": f64}, both optional.
#include <optional>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/numbering_properties.h"

namespace qo::model {

extern const json::Codec<NumberingProperties> kNumberingPropertiesJson;

json::Result<NumberingProperties> read_numbering_properties_from_value(const json::Value& value);
json::Result<NumberingProperties> read_numbering_properties_from_content(const json::Content& content);
// Inserts `key` ("numPr" or "numPrFromStyle") into `holder`: the record's object, or null.
void numbering_properties_to_value(json::Object& holder, std::string_view key,
                                   const std::optional<NumberingProperties>& numbering);
void write_numbering_properties_json(json::Emitter& out, const NumberingProperties& numbering);

}  // namespace qo::model
