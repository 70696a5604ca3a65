#pragma once
// JSON form of ParagraphFormatting: an object of up to 38 optional keys, or the positional
// array of all 38 values in declaration order.
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/paragraph_formatting.h"

namespace qo::model {

extern const json::Codec<ParagraphFormatting> kParagraphFormattingJson;

// Member index 0 to 37 of a key in declaration order, 38 for a key of no member.
inline constexpr std::size_t kParagraphFormattingNoField = 38;
std::size_t match_paragraph_formatting_field(std::string_view key);
// The same for keys that buffered content holds as raw bytes.
std::size_t match_paragraph_formatting_field_bytes(std::string_view key);

json::Result<ParagraphFormatting> read_paragraph_formatting_from_value(const json::Value& value);
json::Result<ParagraphFormatting> read_paragraph_formatting_from_content(const json::Content& content);
// Inserts `key` into `holder`: the record's object, or null when absent.
void paragraph_formatting_to_value(json::Object& holder, std::string_view key,
                                   const std::optional<ParagraphFormatting>& formatting);
// Writes the record as one compact JSON object.
void write_paragraph_formatting_json(json::Emitter& out, const ParagraphFormatting& formatting);

}  // namespace qo::model
