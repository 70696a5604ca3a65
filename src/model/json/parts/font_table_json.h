#pragma once
// JSON form of the font table (written only): {"fonts": [...]}.
#include <string>

#include "common/json/codec.h"
#include "model/font_table.h"

namespace qo::model {

extern const json::Codec<FontTable> kFontTableJson;

json::Value font_table_to_json_value(const FontTable& table);
json::Value embedded_font_to_json_value(const EmbeddedFontReference& reference);
void write_font_entry_json(const FontTableEntry& entry, std::string& out);
void write_embedded_font_json(const EmbeddedFontReference& reference, std::string& out);

}  // namespace qo::model
