#pragma once
// JSON form of TableFormatting (fifteen optional members) with its TableLook (seven) and
// FloatingTableProperties (ten); arrays of exactly 15, 7 and 10 elements. Tables sit inside the
// untagged block content, so these records are read from buffered content only.
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/table_formatting.h"

namespace qo::model {

extern const json::Codec<TableLook> kTableLookJson;
extern const json::Codec<FloatingTableProperties> kFloatingTablePropertiesJson;
extern const json::Codec<TableFormatting> kTableFormattingJson;

json::Result<TableFormatting> read_table_formatting_from_content(const json::Content& content);

// The field's position in declaration order, or the field count for a key no field has.
std::size_t match_table_formatting_field(std::string_view key);
std::size_t match_table_look_field(std::string_view key);
std::size_t match_floating_table_properties_field(std::string_view key);

// Entry forms: `key` ("formatting", "tblPr", "previousFormatting", "currentFormatting") and
// the record, or null when it is absent.
void table_formatting_to_value(json::Object& holder, std::string_view key,
                               const std::optional<TableFormatting>& formatting);
void write_table_formatting_json(json::Emitter& out, std::string_view key,
                                 const std::optional<TableFormatting>& formatting);
void write_table_formatting_json(json::Emitter& out, const TableFormatting& formatting);

}  // namespace qo::model
