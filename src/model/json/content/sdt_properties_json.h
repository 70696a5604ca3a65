#pragma once
// JSON form of content-control properties and of their structured parts.
#include <string>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/sdt_properties.h"

namespace qo::model {

extern const json::Codec<SdtProperties> kSdtPropertiesJson;

json::Result<SdtProperties> read_sdt_properties_from_content(const json::Content& content);
// Adds the member "properties" to an object under construction.
void sdt_properties_to_value(json::Object& object, const SdtProperties& properties);
// Appends the member "properties" to an object being written as text.
void write_sdt_properties_json(json::Emitter& object, const SdtProperties& properties);

}  // namespace qo::model
