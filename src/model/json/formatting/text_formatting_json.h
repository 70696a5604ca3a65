#pragma once
// JSON form of TextFormatting: an object of its set members, or an array of exactly 33 values
// in declaration order (null for a member not set).
#include <string>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"  // json::Object
#include "model/text_formatting.h"

namespace qo::model {

extern const json::Codec<TextFormatting> kTextFormattingJson;

json::Result<TextFormatting> read_text_formatting_from_value(const json::Value& value);
json::Result<TextFormatting> read_text_formatting_from_content(const json::Content& content);
// Adds the record's object to the holder's object under `key`.
void text_formatting_to_value(json::Object& holder, std::string_view key, const TextFormatting& formatting);
// Appends the compact text of the record.
void write_text_formatting_json(const TextFormatting& formatting, std::string& out);

}  // namespace qo::model
