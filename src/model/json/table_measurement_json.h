#pragma once
// JSON form of TableMeasurement ("value" and "type" both required) and CellMargins (six
// optional measured sides); arrays of exactly two and six elements.
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/table_measurement.h"

namespace qo::model {

extern const json::Codec<TableMeasurement> kTableMeasurementJson;
extern const json::Codec<CellMargins> kCellMarginsJson;

json::Result<TableMeasurement> read_table_measurement_from_content(const json::Content& content);
json::Result<CellMargins> read_cell_margins_from_content(const json::Content& content);
// The side's position 0 to 5, or 6 for a key no side has.
std::size_t match_cell_margins_field(std::string_view key);

// Entry forms: `key` and the record, or null when it is absent.
void table_measurement_to_value(json::Object& holder, std::string_view key,
                                const std::optional<TableMeasurement>& measurement);
void write_table_measurement_json(json::Emitter& out, std::string_view key,
                                  const std::optional<TableMeasurement>& measurement);
void cell_margins_to_value(json::Object& holder, std::string_view key, const std::optional<CellMargins>& margins);
void write_cell_margins_json(json::Emitter& out, std::string_view key, const std::optional<CellMargins>& margins);

}  // namespace qo::model
