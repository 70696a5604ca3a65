/*
 * Converts raw name and value pairs to and from JSON, singly or as a list. Both codecs rest on one
 * two-field table, and the functions either read a list, add it to a larger object as a named
 * member, or append one attribute as text.
 */
#include "model/json/content/raw_attribute_json.h"

#include "model/json/support/codec_helpers.h"

namespace qo::model {

namespace {

// Both keys must be present; an attribute with an empty value still needs "value":"".
constexpr json::FieldDesc kRawAttributeFields[] = {
    codecs::required_field<&RawAttribute::name>("name", json::kString),
    codecs::required_field<&RawAttribute::value>("value", json::kString),
};
constexpr json::RecordDesc kRawAttributeRecord{"struct RawAttribute", kRawAttributeFields};

}  // namespace

constinit const json::Codec<RawAttribute> kRawAttributeJson =
    json::record_codec<RawAttribute>(kRawAttributeRecord);
constinit const json::Codec<std::vector<RawAttribute>> kRawAttributeListJson =
    json::list_of(kRawAttributeJson);

json::Result<std::vector<RawAttribute>> raw_attribute_list_from_json_value(const json::Value& value) {
  return json::read_value(value, kRawAttributeListJson);
}

json::Result<std::vector<RawAttribute>> raw_attribute_list_from_content(const json::Content& content) {
  return json::read_content(content, kRawAttributeListJson);
}

void raw_attribute_list_to_json_value(json::Object& object, std::string_view key,
                                      const std::vector<RawAttribute>& list) {
  // A member already stored under this key is replaced, not doubled.
  object.insert_or_assign(std::string(key), json::write_value(list, kRawAttributeListJson));
}

void write_raw_attribute_list_json(json::Emitter& object, std::string_view key,
                                   const std::vector<RawAttribute>& list) {
  // The key has to go out before its value. An empty list is not skipped here, so a caller that
  // wants it left out must not call.
  object.key(key);
  json::write_to(object, list, kRawAttributeListJson);
}

void write_raw_attribute_json(const RawAttribute& attribute, std::string& out) {
  out += json::write_text(attribute, kRawAttributeJson);
}

}  // namespace qo::model
