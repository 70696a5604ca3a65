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

// The side's position 0 to 5, or 6 for a key no side has.
std::size_t match_cell_margins_field(std::string_view key);

// Writes `key` and the record, or null when it is absent.
void write_table_measurement_json(json::Emitter& out, std::string_view key,
                                  const std::optional<TableMeasurement>& measurement);

}  // namespace qo::model
