#pragma once
// JSON form of a paragraph: fifteen members, "type" and "content" required.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/paragraph.h"

namespace qo::model {

extern const json::Codec<Paragraph> kParagraphJson;
extern const json::Codec<std::vector<Paragraph>> kParagraphListJson;

json::Result<Paragraph> read_paragraph_from_value(const json::Value& value);
json::Result<Paragraph> read_paragraph_from_content(const json::Content& content);
// A comment's paragraphs: an array of paragraphs, each reporting its own errors.
json::Result<std::vector<Paragraph>> paragraph_list_from_json_value(const json::Value& value);

// The declaration index of a paragraph key, or 15 for a key the paragraph does not know.
std::size_t paragraph_field_from_str(std::string_view key);
std::size_t paragraph_field_from_bytes(std::span<const std::uint8_t> key);

json::Value paragraph_to_json_value(const Paragraph& paragraph);
// Appends the paragraph as compact text, members in declaration order.
void write_paragraph_json(const Paragraph& paragraph, std::string& out);

}  // namespace qo::model
