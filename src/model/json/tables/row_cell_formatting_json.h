#pragma once
// JSON form of TableRowFormatting (eleven optional members), TableCellFormatting (twelve) and
// ConditionalFormatStyle (twelve flags); arrays of exactly 11, 12 and 12 elements. Rows and
// cells sit inside the untagged block content, so these records are read from buffered content.
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/row_cell_formatting.h"

namespace qo::model {

extern const json::Codec<ConditionalFormatStyle> kConditionalFormatStyleJson;
extern const json::Codec<TableRowFormatting> kTableRowFormattingJson;
extern const json::Codec<TableCellFormatting> kTableCellFormattingJson;

// The field's position in declaration order, or the field count for a key no field has.
std::size_t match_table_row_formatting_field(std::string_view key);
std::size_t match_table_cell_formatting_field(std::string_view key);
std::size_t match_conditional_format_style_field(std::string_view key);

// Entry forms: `key` ("formatting", "trPr", "tcPr", "previousFormatting",
// "currentFormatting") and the record, or null when it is absent.
void table_row_formatting_to_value(json::Object& holder, std::string_view key,
                                   const std::optional<TableRowFormatting>& formatting);
void table_cell_formatting_to_value(json::Object& holder, std::string_view key,
                                    const std::optional<TableCellFormatting>& formatting);
void write_table_cell_formatting_json(json::Emitter& out, std::string_view key,
                                      const std::optional<TableCellFormatting>& formatting);
void write_table_cell_formatting_json(json::Emitter& out, const TableCellFormatting& formatting);
void write_conditional_format_style_json(json::Emitter& out, const std::optional<ConditionalFormatStyle>& style);

}  // namespace qo::model
