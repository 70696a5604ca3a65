#pragma once
// JSON form of SectionProperties: 33 optional members, or an array of exactly 33 elements.
#include <cstddef>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/section_properties.h"

namespace qo::model {

extern const json::Codec<SectionProperties> kSectionPropertiesJson;

// Null is refused like any value that is neither object nor array; holders of an optional
// record read a null member as absent before calling.
json::Result<SectionProperties> read_section_properties_from_value(const json::Value& value);
json::Result<SectionProperties> read_section_properties_from_content(const json::Content& content);
// The field's position 0 to 32, or 33 for a key no field has.
std::size_t match_section_properties_field(std::string_view key);
json::Value section_properties_to_value(const SectionProperties& section);
void write_section_properties_json(json::Emitter& out, const SectionProperties& section);

}  // namespace qo::model
