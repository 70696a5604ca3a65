#pragma once
// JSON form of raw attributes: {"name": ..., "value": ...} objects in a list.
#include <string>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/raw_attribute.h"

namespace qo::model {

extern const json::Codec<RawAttribute> kRawAttributeJson;
extern const json::Codec<std::vector<RawAttribute>> kRawAttributeListJson;

json::Result<std::vector<RawAttribute>> raw_attribute_list_from_json_value(const json::Value& value);
json::Result<std::vector<RawAttribute>> raw_attribute_list_from_content(const json::Content& content);

// Adds `key` → the list as an array to an object under construction.
void raw_attribute_list_to_json_value(json::Object& object, std::string_view key,
                                      const std::vector<RawAttribute>& list);
// Appends the member `key` and the list to an object being written as text.
void write_raw_attribute_list_json(json::Emitter& object, std::string_view key,
                                   const std::vector<RawAttribute>& list);
// Appends {"name":...,"value":...}.
void write_raw_attribute_json(const RawAttribute& attribute, std::string& out);

}  // namespace qo::model
