/*
 * Describes a measurement as a required number and type, then reuses that record for the six
 * optional sides of cell margins. The key matcher and the keyed writer work on the same
 * descriptions.
 */
#include "model/json/tables/table_measurement_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/field_match.h"
#include "model/json/support/member_json.h"
#include "model/json/support/optional_member_json.h"

namespace qo::model {

namespace {

// A null value is refused (expected f64): a measurement without its number is no measurement.
constexpr json::FieldDesc kMeasurementFields[] = {
    json::field<&TableMeasurement::value>("value", json::kF64),
    json::field<&TableMeasurement::type>("type", json::kString),
};
constexpr json::RecordDesc kMeasurementRecord{"struct TableMeasurement", kMeasurementFields};

}  // namespace

constinit const json::Codec<TableMeasurement> kTableMeasurementJson =
    json::record_codec<TableMeasurement>(kMeasurementRecord);

namespace {

// One optional codec serves all six sides, so a side may be absent, but a side that is present
// must be a complete measurement.
constexpr auto kSide = json::optional_of(kTableMeasurementJson);

// "left" and "right" are stored apart from "start" and "end", and none is derived from another.
// The order sets the matcher's result: "right" is 3, "end" is 5.
constexpr json::FieldDesc kMarginFields[] = {
    optional_field<&CellMargins::top>("top", kSide),       optional_field<&CellMargins::bottom>("bottom", kSide),
    optional_field<&CellMargins::left>("left", kSide),     optional_field<&CellMargins::right>("right", kSide),
    optional_field<&CellMargins::start>("start", kSide),   optional_field<&CellMargins::end>("end", kSide),
};
constexpr json::RecordDesc kMarginsRecord{"struct CellMargins", kMarginFields};

}  // namespace

constinit const json::Codec<CellMargins> kCellMarginsJson = json::record_codec<CellMargins>(kMarginsRecord);

std::size_t match_cell_margins_field(std::string_view key) { return field_index(kMarginFields, key); }

void write_table_measurement_json(json::Emitter& out, std::string_view key,
                                  const std::optional<TableMeasurement>& measurement) {
  write_optional_member(out, key, measurement, kTableMeasurementJson);
}

}  // namespace qo::model
